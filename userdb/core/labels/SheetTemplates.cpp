/*
 * Reads the gLabels template files into a list of rectangular label sheets measured in
 * millimetres. Paper sizes are gathered from all folders first, then the products of all files,
 * and only then are equivalents and paper names resolved, since a product may refer to one in
 * another file. What cannot be used is left out with a line in `problems`, apart from other label
 * shapes, which are only counted. One bad product or file does not stop the rest.
 */
#include "labels/SheetTemplates.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <iterator>

namespace userdb {

namespace {

constexpr double kMmPerInch = 25.4;
// A point is 1/72 inch, about 0.353 mm.
constexpr double kMmPerPoint = kMmPerInch / 72;

const QString kPaperSizesFile = QStringLiteral("paper-sizes.xml");

struct PaperSize {
    double widthMm;
    double heightMm;
};

// A product as the file states it, before a product that names another as its equivalent takes
// that one's sheet.
struct ReadTemplate {
    LabelSheet sheet;
    QString paperId;      // the size attribute, "Other" or empty for a size of its own
    QString equivalentOf; // the equiv attribute
    bool rectangle = false;
    bool hasLabel = false; // a label element was met (the first one counts)
    // Set once the fault is in the problems, so that readSheetTemplates() drops the product
    // without a second line.
    bool unreadable = false;
};

QString attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

// A missing attribute is an empty text, which templateLengthMm() reads as 0; nothing comes back
// only for text that is not a number.
std::optional<double> lengthAttribute(const QXmlStreamReader& xml, const char* name) {
    return templateLengthMm(xml.attributes().value(QLatin1String(name)));
}

// Unlike a length, a count has no default: a missing one, 0 or a fraction gives nothing.
std::optional<int> countAttribute(const QXmlStreamReader& xml, const char* name) {
    bool ok = false;
    const int value = xml.attributes().value(QLatin1String(name)).toInt(&ok);
    return ok && value >= 1 ? std::optional<int>(value) : std::nullopt;
}

QString where(const QString& file, const QXmlStreamReader& xml) {
    return QStringLiteral("%1 (%2 行)").arg(QDir::toNativeSeparators(file)).arg(xml.lineNumber());
}

QHash<QString, PaperSize> readPaperSizes(const QString& file, QStringList& problems) {
    QHash<QString, PaperSize> sizes;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return sizes;
    }
    QXmlStreamReader xml(&in);
    // readNext() walks through elements at every depth, so the sizes need not be direct children
    // of the root.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Paper-size") {
            continue;
        }
        const std::optional<double> width = lengthAttribute(xml, "width");
        const std::optional<double> height = lengthAttribute(xml, "height");
        if (width && height) {
            // Entries without a PWG name all land under the empty key, which is harmless because
            // readSheetTemplates() does not look up an empty paper name.
            sizes.insert(attribute(xml, "id"), {*width, *height});
            // Some products name their paper by its PWG name.
            sizes.insert(attribute(xml, "pwg_size"), {*width, *height});
        } else {
            problems << where(file, xml) +
                            QStringLiteral(": 用紙 %1 の大きさが読めません。").arg(attribute(xml, "id"));
        }
    }
    // Sizes read before the error are kept, whereas readTemplateFile() drops everything from a
    // broken file.
    if (xml.hasError()) {
        problems << where(file, xml) + QStringLiteral(": ") + xml.errorString();
    }
    return sizes;
}

// Reads the label element at the reader into `read`; the reader ends on its end element.
void readLabel(QXmlStreamReader& xml, ReadTemplate& read, const QString& file, QStringList& problems) {
    // Set before the shape is known, so that a round label also ends the search for an equivalent
    // and is counted as another shape, not reported as missing.
    read.hasLabel = true;
    read.rectangle = xml.name() == u"Label-rectangle";
    if (!read.rectangle) {
        // Every way out of this function must consume the whole element, or the caller's loop
        // would go on inside it and take its children for children of the template.
        xml.skipCurrentElement();
        return;
    }
    const std::optional<double> width = lengthAttribute(xml, "width");
    const std::optional<double> height = lengthAttribute(xml, "height");
    const std::optional<double> round = xml.attributes().hasAttribute(QLatin1String("round"))
                                            ? lengthAttribute(xml, "round")
                                            : std::optional<double>(0);
    if (!width || !height || !round) {
        problems << where(file, xml) + QStringLiteral(": %1 %2 のラベルの大きさが読めません。")
                                           .arg(read.sheet.maker, read.sheet.part);
        read.unreadable = true;
        xml.skipCurrentElement();
        return;
    }
    read.sheet.labelWidthMm = *width;
    read.sheet.labelHeightMm = *height;
    read.sheet.cornerRadiusMm = *round;
    // A label may have several Layout elements, and together they make up the sheet. One
    // unreadable layout rules out the product, since it would otherwise be listed with labels
    // missing.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Layout") {
            const std::optional<int> nx = countAttribute(xml, "nx"), ny = countAttribute(xml, "ny");
            const std::optional<double> x0 = lengthAttribute(xml, "x0"), y0 = lengthAttribute(xml, "y0");
            // A single row or column may leave its pitch out.
            const std::optional<double> dx = xml.attributes().hasAttribute(QLatin1String("dx"))
                                                 ? lengthAttribute(xml, "dx")
                                                 : std::optional<double>(0);
            const std::optional<double> dy = xml.attributes().hasAttribute(QLatin1String("dy"))
                                                 ? lengthAttribute(xml, "dy")
                                                 : std::optional<double>(0);
            if (nx && ny && x0 && y0 && dx && dy) {
                read.sheet.layouts.push_back({*nx, *ny, *x0, *y0, *dx, *dy});
            } else {
                problems << where(file, xml) + QStringLiteral(": %1 %2 の配置が読めません。")
                                                   .arg(read.sheet.maker, read.sheet.part);
                read.unreadable = true;
            }
        }
        // Moves to the end of the child, so that the next readNextStartElement() finds its
        // sibling.
        xml.skipCurrentElement();
    }
}

// Reads the products of one file; false (and nothing kept) when the file is not well-formed.
bool readTemplateFile(const QString& file, std::vector<ReadTemplate>& out, QStringList& problems) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return false;
    }
    // Products are collected here and moved to `out` only after the whole file has been read
    // without an error.
    std::vector<ReadTemplate> read;
    QXmlStreamReader xml(&in);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"Template") {
                xml.skipCurrentElement();
                continue;
            }
            ReadTemplate t;
            t.sheet.maker = attribute(xml, "brand");
            t.sheet.part = attribute(xml, "part");
            t.sheet.description = attribute(xml, "_description");
            // The description under "_description" wins, and the plain attribute is used only when
            // that one is absent or empty.
            if (t.sheet.description.isEmpty()) {
                t.sheet.description = attribute(xml, "description");
            }
            t.paperId = attribute(xml, "size");
            t.equivalentOf = attribute(xml, "equiv");
            // Only a size of its own can be read here; a named paper is looked up later in
            // readSheetTemplates(). A size that is missing or unreadable becomes 0, which the
            // check of the page size there refuses.
            if (t.paperId.isEmpty() || t.paperId == u"Other") {
                t.sheet.pageWidthMm = lengthAttribute(xml, "width").value_or(0);
                t.sheet.pageHeightMm = lengthAttribute(xml, "height").value_or(0);
            }
            while (xml.readNextStartElement()) {
                // readLabel() consumes its element itself, while the other two branches have to
                // skip theirs. A second label element falls through to the last branch and is
                // ignored.
                if (xml.name().startsWith(u"Label-") && !t.hasLabel) {
                    readLabel(xml, t, file, problems);
                } else if (xml.name() == u"Meta" &&
                           xml.attributes().hasAttribute(QStringLiteral("category"))) {
                    t.sheet.categories << attribute(xml, "category");
                    xml.skipCurrentElement();
                } else {
                    xml.skipCurrentElement();
                }
            }
            read.push_back(std::move(t));
        }
    }
    if (xml.hasError()) {
        problems << where(file, xml) + QStringLiteral(": ") + xml.errorString();
        return false;
    }
    std::move(read.begin(), read.end(), std::back_inserter(out));
    return true;
}

// The files of `folders` by name, a name met first hiding the same name in later folders.
QStringList filesByName(const QStringList& folders, const std::function<bool(const QString&)>& wanted) {
    QStringList files;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
            // Names are compared without their folder, so a file in an earlier folder replaces the
            // whole file of that name in a later one; their products are not merged.
            if (wanted(name) && !seen.contains(name)) {
                seen.insert(name);
                files << dir.filePath(name);
            }
        }
    }
    // Sorts by full path, so the reading order no longer follows the order of the folders. The
    // hiding of names is already settled by then.
    files.sort();
    return files;
}

} // namespace

std::optional<double> templateLengthMm(QStringView text) {
    text = text.trimmed();
    static const struct {
        const char16_t* unit;
        double mm;
    } kUnits[] = {
        {u"pt", kMmPerPoint}, {u"in", kMmPerInch}, {u"mm", 1}, {u"cm", 10}, {u"pc", 12 * kMmPerPoint}};
    // Examples: "72" and "1in" both give 25.4, and "2.5 cm" gives 25.
    double factor = kMmPerPoint; // a bare number is in points
    for (const auto& unit : kUnits) {
        if (text.endsWith(QStringView(unit.unit), Qt::CaseInsensitive)) {
            factor = unit.mm;
            // Two characters can be cut because every unit in the table has two letters. The
            // second trim removes a blank between number and unit.
            text.chop(2);
            text = text.trimmed();
            break;
        }
    }
    // gLabels reads a missing number as 0; the database has a few ("round=\"in\"", "x0=\"\"").
    if (text.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value * factor;
}

QStringList sheetTemplateFolders() {
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                     QStringLiteral("libglabels-3.0/templates"),
                                     QStandardPaths::LocateDirectory);
}

SheetDatabase readSheetTemplates(const QStringList& folders) {
    SheetDatabase database;
    QHash<QString, PaperSize> papers;
    // The paper sizes of the user's own folder come first; later folders only add.
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(kPaperSizesFile);
        if (QFile::exists(file)) {
            const QHash<QString, PaperSize> read = readPaperSizes(file, database.problems);
            for (auto it = read.begin(); it != read.end(); ++it) {
                // insert() would overwrite, so this test is what gives the earlier folder
                // precedence.
                if (!papers.contains(it.key())) {
                    papers.insert(it.key(), it.value());
                }
            }
        }
    }

    std::vector<ReadTemplate> read;
    for (const QString& file :
         filesByName(folders, [](const QString& name) { return name.endsWith(u"-templates.xml"); })) {
        // The result can be ignored: a failed file has added its problem and no products, and the
        // others are still read.
        readTemplateFile(file, read, database.problems);
    }

    QHash<QString, std::size_t> byName; // "maker\npart" → index in `read`
    for (std::size_t i = 0; i < read.size(); ++i) {
        // insert() replaces, so when two products share maker and part, equivalents resolve to the
        // one read last; both still go through the loop below. `read` must not grow after this,
        // because the indexes and the `source` pointers refer into it.
        byName.insert(read[i].sheet.maker + u'\n' + read[i].sheet.part, i);
    }
    for (ReadTemplate& t : read) {
        // An equivalent product is the same sheet under another number; chains are followed a
        // few steps, so that a loop ends.
        const ReadTemplate* source = &t;
        // Stops at the first product with a label of its own, looking only among products of the
        // same maker. If A names B and B names C, which has a label, two steps lead to C. If A and
        // B name each other, the steps run out on a product without a label, and the check below
        // reports it.
        for (int step = 0; step < 8 && !source->equivalentOf.isEmpty() && !source->hasLabel; ++step) {
            const auto found = byName.constFind(t.sheet.maker + u'\n' + source->equivalentOf);
            if (found == byName.constEnd()) {
                source = nullptr;
                break;
            }
            source = &read[found.value()];
        }
        // The message depends on whether the product named an equivalent: without one its label is
        // missing, with one the chain led nowhere.
        if (!source || !source->hasLabel) {
            database.problems
                << (t.equivalentOf.isEmpty()
                        ? QStringLiteral("%1 %2: ラベルの形がありません。").arg(t.sheet.maker, t.sheet.part)
                        : QStringLiteral("%1 %2: 同等品 %3 が見つかりません。")
                              .arg(t.sheet.maker, t.sheet.part, t.equivalentOf));
            continue;
        }
        if (source->unreadable) {
            continue; // named in the problems where it was read
        }
        // Follows the source, so an equivalent of a round label is counted as well.
        if (!source->rectangle) {
            ++database.otherShapes;
            continue;
        }
        // Copies the size, the layouts and the page from the source, then puts back this product's
        // own maker and part. Description and categories are inherited only where the product has
        // none. For a product with its own label the source is the product itself, and nothing
        // changes.
        LabelSheet sheet = source->sheet;
        sheet.maker = t.sheet.maker;
        sheet.part = t.sheet.part;
        if (!t.sheet.description.isEmpty()) {
            sheet.description = t.sheet.description;
        }
        if (!t.sheet.categories.isEmpty()) {
            sheet.categories = t.sheet.categories;
        }
        // The paper also comes from the source, since the layout was measured on that page; a size
        // stated by the borrowing product is not used.
        const QString& paperId = source->paperId;
        if (!paperId.isEmpty() && paperId != u"Other") {
            const auto paper = papers.constFind(paperId);
            if (paper == papers.constEnd()) {
                database.problems << QStringLiteral("%1 %2: 用紙 %3 の大きさがわかりません。")
                                         .arg(sheet.maker, sheet.part, paperId);
                continue;
            }
            sheet.paperName = paperId;
            sheet.pageWidthMm = paper->widthMm;
            sheet.pageHeightMm = paper->heightMm;
        }
        // Catches an own size that was read as 0 and a label without any Layout element.
        if (!(sheet.pageWidthMm > 0 && sheet.pageHeightMm > 0) || sheet.layouts.empty()) {
            database.problems
                << QStringLiteral("%1 %2: 用紙の大きさか配置がありません。").arg(sheet.maker, sheet.part);
            continue;
        }
        // This check has to come last, because the page size is filled in only just above.
        if (const std::optional<QString> problem = layoutProblem(sheet)) {
            // A product that cannot print as it says would put addresses off the page or over each
            // other, and one of two billion labels would not even fit in memory.
            database.problems << QStringLiteral("%1 %2: %3。").arg(sheet.maker, sheet.part, *problem);
            continue;
        }
        database.sheets.push_back(std::move(sheet));
    }
    return database;
}

} // namespace userdb

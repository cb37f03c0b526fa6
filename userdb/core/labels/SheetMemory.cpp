/*
 * Turns the label settings into strings of the settings store and back. Numbers go through the C
 * locale in both directions, so a saved value does not depend on the user's decimal sign. Reading
 * falls back to defaults when an entry is absent or malformed, while every save sets its keys
 * first and then returns the result of sync().
 */
#include "labels/SheetMemory.h"

#include "labels/PlainNumber.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>

#include <cmath>

namespace userdb {

namespace {

const QString kCustom = QStringLiteral("custom");

// The C locale also parses "inf" and "nan"; isfinite() turns these away, so callers get an
// ordinary number or nothing.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString text(double value) {
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace

// Percent-encoding leaves only ASCII, so fromLatin1() loses nothing: "Office/2" becomes
// "Office%2F2". Both values go into one arg() call, because a second, chained call would take the
// "%2" of that "%2F" for its place marker.
QString SheetMemory::printerKey(const QString& name, const char* item) const {
    // A printer's name may hold "/" and other signs that a settings key gives a meaning to.
    return QStringLiteral("LabelSheets/Printers/%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)), QLatin1String(item));
}

PrinterMemory SheetMemory::printer(const QString& name) const {
    PrinterMemory memory;
    // The entry is "custom", or maker, tab and part. The tab must come after at least one
    // character, so an empty entry or one without a maker leaves the sheet unset.
    const QString sheet = m_store.get(printerKey(name, "Sheet"));
    if (sheet == kCustom) {
        memory.sheet = SheetChoice{true, {}, {}};
    } else if (const qsizetype tab = sheet.indexOf(u'\t'); tab > 0) {
        memory.sheet = SheetChoice{false, sheet.left(tab), sheet.mid(tab + 1)};
    }
    memory.calibrationRightMm = number(m_store.get(printerKey(name, "CalibrationRight"))).value_or(0);
    memory.calibrationDownMm = number(m_store.get(printerKey(name, "CalibrationDown"))).value_or(0);
    // toInt() gives 0 for text that is no number, and max() lifts a negative one to 0.
    memory.nextLabel = std::max(0, m_store.get(printerKey(name, "NextLabel")).toInt());
    return memory;
}

platform::Result<> SheetMemory::savePrinter(const QString& name, const PrinterMemory& memory) {
    // Without a choice an empty string is stored, which printer() reads back as no sheet.
    QString sheet;
    if (memory.sheet) {
        sheet = memory.sheet->custom ? kCustom : memory.sheet->maker + u'\t' + memory.sheet->part;
    }
    m_store.set(printerKey(name, "Sheet"), sheet);
    m_store.set(printerKey(name, "CalibrationRight"), text(memory.calibrationRightMm));
    m_store.set(printerKey(name, "CalibrationDown"), text(memory.calibrationDownMm));
    m_store.set(printerKey(name, "NextLabel"), QString::number(memory.nextLabel));
    return m_store.sync();
}

std::optional<CustomSheet> SheetMemory::customSheet() const {
    const QStringList items = m_store.get(QStringLiteral("LabelSheets/CustomSheet")).split(u' ');
    // An entry never saved splits into one empty item and fails here too. The ten items stand in
    // the order saveCustomSheet() writes them, so both functions must change together.
    if (items.size() != 10) {
        return std::nullopt;
    }
    double v[10];
    for (int i = 0; i < 10; ++i) {
        const std::optional<double> n = number(items[i]);
        if (!n) {
            return std::nullopt;
        }
        v[i] = *n;
    }
    return CustomSheet{v[0], v[1], int(v[2]), int(v[3]), v[4], v[5], v[6], v[7], v[8], v[9]};
}

platform::Result<> SheetMemory::saveCustomSheet(const CustomSheet& s) {
    const QStringList items{text(s.pageWidthMm),        text(s.pageHeightMm), QString::number(s.rows),
                            QString::number(s.columns), text(s.labelWidthMm), text(s.labelHeightMm),
                            text(s.pitchXMm),           text(s.pitchYMm),     text(s.topMarginMm),
                            text(s.leftMarginMm)};
    m_store.set(QStringLiteral("LabelSheets/CustomSheet"), items.join(u' '));
    return m_store.sync();
}

QString SheetMemory::lastPrinter() const {
    return m_store.get(QStringLiteral("LabelSheets/LastPrinter"));
}

platform::Result<> SheetMemory::saveLastPrinter(const QString& name) {
    m_store.set(QStringLiteral("LabelSheets/LastPrinter"), name);
    return m_store.sync();
}

} // namespace userdb

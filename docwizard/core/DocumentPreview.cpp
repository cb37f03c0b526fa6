#include "DocumentPreview.h"

#include "DocumentLiterals.h"
#include "TargetPaths.h"
#include "WizardRun.h"

#include "ShiftJis.h"

#include <algorithm>
#include <map>

namespace docwizard {

DocumentPreview previewText(const QString& text) {
    // In pieces, so that a text full of characters code page 932 lacks (a document in Korean)
    // costs the same as any other: each unmappable one means encoding the rest of its piece again.
    // Encoding is stateless, so the pieces give the bytes of the whole.
    constexpr qsizetype kPiece = 256;
    DocumentPreview preview;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(from + kPiece, text.size());
        if (to < text.size() && text[to].isLowSurrogate()) {
            ++to; // never split a pair
        }
        QStringView rest = QStringView(text).sliced(from, to - from);
        from = to;
        while (!rest.isEmpty()) {
            const platform::ShiftJis::Encoded encoded = platform::ShiftJis::encode(rest);
            if (encoded.ok()) {
                preview.text += platform::ShiftJis::decode(encoded.bytes).text;
                break;
            }
            const qsizetype at = encoded.unmappable->index;
            const qsizetype width = encoded.unmappable->codePoint > 0xFFFF ? 2 : 1;
            preview.text += platform::ShiftJis::decode(platform::ShiftJis::encode(rest.first(at)).bytes).text;
            UnmappableCharacter c;
            c.codePoint = encoded.unmappable->codePoint;
            c.index = preview.text.size();
            preview.text += rest.sliced(at, width);
            preview.unmappable << c;
            rest = rest.sliced(at + width);
        }
    }
    // Lines counted once, in one pass over the text.
    qsizetype line = 1;
    qsizetype lineStart = 0;
    qsizetype scanned = 0;
    for (UnmappableCharacter& c : preview.unmappable) {
        for (; scanned < c.index; ++scanned) {
            if (preview.text[scanned] == u'\n' && scanned > 0 && preview.text[scanned - 1] == u'\r') {
                ++line;
                lineStart = scanned + 1;
            }
        }
        c.line = line;
        c.column = c.index - lineStart;
    }
    return preview;
}

namespace {

// Line (from 1) and column of `index` in a text of CR LF lines.
std::pair<qsizetype, qsizetype> lineAndColumn(const QString& text, qsizetype index) {
    const QStringView before = QStringView(text).first(index);
    const qsizetype lineStart = before.lastIndexOf(QLatin1String("\r\n"));
    return {before.count(QLatin1String("\r\n")) + 1, lineStart < 0 ? index : index - lineStart - 2};
}

QList<LeftPlaceholder> placeholdersIn(const QString& text) {
    QList<LeftPlaceholder> found;
    for (const QStringView placeholder :
         {homepagePlaceholders::kIcon, homepagePlaceholders::kDescription, homepagePlaceholders::kSize}) {
        for (qsizetype at = text.indexOf(placeholder); at >= 0;
             at = text.indexOf(placeholder, at + placeholder.size())) {
            const auto [line, column] = lineAndColumn(text, at);
            found << LeftPlaceholder{placeholder.toString(), at, line, column};
        }
    }
    std::sort(found.begin(), found.end(),
              [](const LeftPlaceholder& a, const LeftPlaceholder& b) { return a.index < b.index; });
    return found;
}

} // namespace

Preview previewDocuments(const AnswerTable& answers, const QString& folder) {
    Preview preview;
    const std::array<QString, 5> names = targetFileNames(answers.TD[1]);
    std::vector<Document> documents = composeDocuments(answers, targetPaths(folder, answers.TD[1]));
    // Once for each character: a character that several answers hold is placed by composing the
    // documents again, which a text in a script code page 932 lacks would do for each of its letters.
    std::map<char32_t, std::optional<int>> places;
    for (const Document& document : documents) {
        DocumentPreview shown = previewText(document.text);
        shown.fileName = names[document.target];
        for (UnmappableCharacter& c : shown.unmappable) {
            auto found = places.find(c.codePoint);
            if (found == places.end()) {
                found = places.emplace(c.codePoint, placeHolding(answers, c.codePoint)).first;
            }
            c.place = found->second;
        }
        shown.placeholders = placeholdersIn(shown.text);
        preview.documents.push_back(std::move(shown));
    }
    if (const platform::Result<> checked = checkDocuments(answers, documents); !checked) {
        preview.refusal = checked.message();
    }
    return preview;
}

} // namespace docwizard

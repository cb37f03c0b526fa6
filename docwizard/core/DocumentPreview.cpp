#include "DocumentPreview.h"

#include "TargetPaths.h"

#include "ShiftJis.h"

#include <algorithm>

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

Preview previewDocuments(const AnswerTable& answers, const QString& folder) {
    Preview preview;
    const std::array<QString, 5> names = targetFileNames(answers.TD[1]);
    std::vector<Document> documents = composeDocuments(answers, targetPaths(folder, answers.TD[1]));
    for (const Document& document : documents) {
        DocumentPreview shown = previewText(document.text);
        shown.fileName = names[document.target];
        preview.documents.push_back(std::move(shown));
    }
    if (const platform::Result<> checked = checkDocuments(answers, documents); !checked) {
        preview.refusal = checked.message();
    }
    return preview;
}

} // namespace docwizard

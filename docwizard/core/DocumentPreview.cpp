#include "DocumentPreview.h"

#include "TargetPaths.h"

#include "ShiftJis.h"

namespace docwizard {

namespace {

void place(UnmappableCharacter& c, const QString& text) {
    const qsizetype lineStart = text.lastIndexOf(QLatin1String("\r\n"), c.index) + 1;
    c.line = text.first(c.index).count(QLatin1String("\r\n")) + 1;
    c.column = c.index - (lineStart == 0 ? 0 : lineStart + 1);
}

} // namespace

DocumentPreview previewText(const QString& text) {
    DocumentPreview preview;
    QStringView rest(text);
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
    for (UnmappableCharacter& c : preview.unmappable) {
        place(c, preview.text);
    }
    return preview;
}

Preview previewDocuments(const AnswerTable& answers, const QString& folder) {
    Preview preview;
    const std::array<QString, 5> names = targetFileNames(answers.TD[1]);
    const std::vector<Document> documents = composeDocuments(answers, targetPaths(folder, answers.TD[1]));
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

#pragma once

#include "AnswerTable.h"
#include "DocumentSet.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace docwizard {

// A character of a document that code page 932 cannot hold; the output run would refuse it.
struct UnmappableCharacter {
    char32_t codePoint = 0;
    qsizetype index = 0;  // in the preview's text, UTF-16 units
    qsizetype line = 0;   // counted from 1
    qsizetype column = 0; // in its line, UTF-16 units
    // The step (0 to 23) or kFactsPage whose answer holds it, when one does.
    std::optional<int> place;
};

// A placeholder the author still has to fill by hand ("*****.gif" ...), where a fact was not given.
struct LeftPlaceholder {
    QString text;
    qsizetype index = 0;  // in the preview's text, UTF-16 units
    qsizetype line = 0;   // counted from 1
    qsizetype column = 0; // in its line, UTF-16 units
};

// One document as it would be written now: its file name, and its text decoded back from the
// bytes it would be written as, so that what is shown is what is written. An unmappable character
// stands as itself (the run would write nothing rather than a substitute) and is listed.
struct DocumentPreview {
    QString fileName;
    QString text; // lines ended with CR LF, as in the file
    QList<UnmappableCharacter> unmappable;
    QList<LeftPlaceholder> placeholders;
};

struct Preview {
    std::vector<DocumentPreview> documents;
    QString refusal; // why the output run would write nothing; empty when it would write them
};

// The documents that the output run would write into `folder` for these answers and options, in
// its order, with the refusal its checks would make, the place of each character it would refuse
// and the placeholders left. Writes nothing.
Preview previewDocuments(const AnswerTable& answers, const QString& folder);

// The text as code page 932 gives it back, and where it holds what code page 932 cannot.
DocumentPreview previewText(const QString& text);

} // namespace docwizard

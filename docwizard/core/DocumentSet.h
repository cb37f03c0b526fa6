#pragma once

#include "AnswerTable.h"
#include "TargetPaths.h"

#include "Result.h"

#include <QString>

#include <optional>
#include <vector>

namespace docwizard {

// One document as the output run writes it: composed in full before any file is touched, so that
// the run, the preview and the command line all write and show the same text.
struct Document {
    int target = 0; // index into TargetPaths
    QString path;
    QString text;  // every line ended with CR LF
    bool announce; // named in Label1 while it is written
};

// The documents the options of `answers` ask for, in the order they are written. The registration
// form and the homepage are not announced: Label1 goes on naming the last text file written.
// The archive of the facts, when given, is measured here (a bare name in the folder of `paths`).
std::vector<Document> composeDocuments(const AnswerTable& answers, const TargetPaths& paths);

// The checks made before anything is written or asked: the homepage's name must be a plain file
// name, every document's name and path must fit the file system, and every character must be one
// that code page 932 holds. The first refusal, as the user is told it.
platform::Result<> checkDocuments(const AnswerTable& answers, const std::vector<Document>& documents);

// The first character of the documents, in their order, that code page 932 cannot hold.
struct Unencodable {
    const Document* document;
    char32_t codePoint;
};
std::optional<Unencodable> firstUnencodable(const std::vector<Document>& documents);
// The refusal checkDocuments makes for it.
QString unencodableMessage(const Unencodable& found);
// The checks of checkDocuments before the characters: the names and paths.
platform::Result<> checkDocumentNames(const AnswerTable& answers, const std::vector<Document>& documents);

} // namespace docwizard

#pragma once

#include "AnswerTable.h"

#include "LineSink.h"

namespace docwizard {

// The five documents of a package. Each writer only writes lines: the output run opens the
// document from empty before and closes it after. Values go in exactly as they were typed.

// "ReadMe.txt": the facts of the package, then caution, installation, removal, usage and history.
// The usage and history sections point to their own files when OptionFlags(0) / (1) say so.
void writeReadMe(platform::LineSink& out, const AnswerTable& answers);

// "使用方法.txt" and "履歴.txt": the usage or history text under the first three facts.
void writeUsage(platform::LineSink& out, const AnswerTable& answers);
void writeHistory(platform::LineSink& out, const AnswerTable& answers);

// "記入書式.txt": the form a user fills in to register.
void writeRegistrationForm(platform::LineSink& out, const AnswerTable& answers);

// The homepage, named after the file number: the package presented for download.
void writeHomepage(platform::LineSink& out, const AnswerTable& answers);

} // namespace docwizard

#pragma once

#include "AnswerTable.h"

#include "ReadFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace docwizardtest {

// An answer table with the expected documents for it under fixtures/<name>/: "readme.txt",
// "usage.txt", "history.txt", "form.txt", "homepage.htm", present exactly for the documents
// that the options of the table ask for.
struct DocumentCase {
    const char* name;
    docwizard::AnswerTable answers;
};

const std::vector<DocumentCase>& documentCases();
const DocumentCase& documentCase(const char* name);

// The captions of Check1(0..5).
std::array<QString, 6> paymentCaptions();

// The fixture of target index 0..4 ("readme.txt" .. "homepage.htm").
const char* fixtureFileName(int target);
QString fixturePath(const char* caseName, int target);
bool hasFixture(const char* caseName, int target);
QByteArray readFixture(const char* caseName, int target);

// Byte-for-byte equality that, on failure, says where the two part and shows both sides decoded.
::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected);

} // namespace docwizardtest

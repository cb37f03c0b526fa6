#pragma once

#include <QString>

#include <array>

namespace docwizard {

// Where the output run puts its documents, index as in OptionFlags + 1: 0 "ReadMe.txt",
// 1 "使用方法.txt", 2 "履歴.txt", 3 "記入書式.txt", 4 the file number followed by ".htm".
using TargetPaths = std::array<QString, 5>;

// The file names alone, in the same order.
std::array<QString, 5> targetFileNames(const QString& fileNumber);

// `folder` in native separators; one separator is put before each file name unless the folder
// already ends in one (a drive's root, for instance).
TargetPaths targetPaths(const QString& folder, const QString& fileNumber);

// Whether `fileNumber` + ".htm" names a file inside the chosen folder and nowhere else: no
// separator, no character that Windows forbids in file names, no control character, and not
// "." or "..". An empty file number is allowed and gives ".htm".
bool isPlainFileName(const QString& fileNumber);

} // namespace docwizard

#pragma once

#include "AnswerTable.h"

#include "ScriptedMessageBox.h"
#include "SettingsStore.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace docwizardtest {

// The file name of target 0..4 for these answers: "ReadMe.txt" .. "記入書式.txt", then the file
// number followed by ".htm".
QString targetFileName(int target, const docwizard::AnswerTable& answers);
// The fixed names of targets 0..3.
QString textFileName(int target);

void writeFile(const QString& path, const QByteArray& bytes);

// What a full pass of the wizard leaves in the store for these answers, under `group/` when given.
void storeAnswers(platform::SettingsStore& store, const docwizard::AnswerTable& answers,
                  const QString& group = QString());

// Everything in Quillet's store, straight from the file.
std::map<QString, QString> storeContents();

// The two boxes a completed run ends with, from box number `from` on, and nothing after them.
void expectClosingBoxes(const testsupport::ScriptedMessageBox& box, std::size_t from);

// The failure box: three lines, the middle one "・" with a message that mentions `mustMention`.
void expectFailureBox(const testsupport::ShownBox& shown, const QString& mustMention);

} // namespace docwizardtest

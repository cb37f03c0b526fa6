#pragma once

#include "CommandLine.h"
#include "SettingsStore.h"

#include <QStringList>
#include <QTextStream>

namespace docwizard {

// Exit statuses of `Quillet --write`; a mistake on the command line exits with 2, as it does for
// every program here.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitRefused = 1; // nothing written: a check, existing files, no such folder or title
inline constexpr int kExitFailed = 2;  // the store could not be read or a document not be written

// Whether the arguments after the program's name ask for the documents without the window (they
// hold --write, --title or --overwrite): to be decided before the application object is made, since that one
// needs a display. The toolkit's own options (-platform ...) have no use there and count as mistakes.
bool isCommandLineRun(const QStringList& arguments);

// `Quillet --write FOLDER [--title NAME] [--overwrite]` with the arguments after the program's
// name: composes the documents from the store's current answers (or a saved title's, with the
// current author's details) and writes them into FOLDER with the checks and the file replacement
// of the output run. Help and version go to `out`, every message to `err`, in Japanese. Returns
// the exit status.
int runCommandLine(const QStringList& arguments, platform::SettingsStore& store, QTextStream& out,
                   QTextStream& err);

// The same for a command line already read (action Run, with --write).
int writeFromCommandLine(const platform::CommandLineRequest& request, platform::SettingsStore& store,
                         QTextStream& err);

} // namespace docwizard

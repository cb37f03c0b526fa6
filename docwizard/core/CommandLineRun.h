#pragma once

#include "SettingsStore.h"

#include <QStringList>
#include <QTextStream>

namespace docwizard {

// Exit statuses of a run without the wizard.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitRefused = 1; // nothing written: wrong arguments, a check, existing files
inline constexpr int kExitFailed = 2;  // the store could not be read or a document not be written

// Whether these program arguments ask for a run without the window (any of its options), to be
// decided before the application object is made.
bool isCommandLineRun(const QStringList& arguments);

// `Quillet --write FOLDER [--title NAME] [--overwrite]`, `--help`, `--version`: composes the
// documents from the store's current answers (or a saved set) and writes them into FOLDER with
// the checks and the file replacement of the output run. `arguments` include the program name.
// Help and version go to `out`, every message to `err`, in Japanese. Returns the exit status.
int runCommandLine(const QStringList& arguments, platform::SettingsStore& store, QTextStream& out,
                   QTextStream& err);

} // namespace docwizard

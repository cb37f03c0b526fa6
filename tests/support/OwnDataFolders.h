#pragma once

#include <gtest/gtest.h>

// Windows has no XDG variables: its data folders are the user's profile's known folders
// (LOCALAPPDATA, ProgramData) and the program's own, which a test cannot point elsewhere without
// changing the user's profile. A test that needs folders of its own skips there, saying so; the
// data sets beside the programs are tested on Windows instead (WindowsDataSetsTest).
#ifdef _WIN32
#define SKIP_WITHOUT_OWN_DATA_FOLDERS()                                                                      \
    GTEST_SKIP() << "Windows' data folders are the profile's and the program's: no XDG_DATA_HOME or "        \
                    "XDG_DATA_DIRS to point at the test's own"
#else
#define SKIP_WITHOUT_OWN_DATA_FOLDERS() static_cast<void>(0)
#endif

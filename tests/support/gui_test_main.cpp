// Test entry point for tests that create widgets: they run on the offscreen platform unless the
// caller asked for another one, so no display is needed and no window appears. Qt's texts and the
// fonts are set up as the programs' own start-up does, so the windows show what users see.
#include "JapaneseApplication.h"
#include "PrivateSettings.h"

#include <QApplication>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Before the application, which may read settings of its own.
    testsupport::keepSettingsPrivate();
    QApplication app(argc, argv);
    if (const auto translations = platform::installJapaneseTranslations(app); !translations) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(translations.message()));
    }
    platform::useJapaneseApplicationFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

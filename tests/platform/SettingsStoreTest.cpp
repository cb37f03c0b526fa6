#include "QSettingsStore.h"

#include "TempSettings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(QSettingsStore, AbsentKeyIsEmptyAndSavedValuesComeBackUnchanged) {
    testsupport::TempSettings temp;
    {
        platform::QSettingsStore store("Vantoki", "Quillet");
        EXPECT_TRUE(store.fileName().startsWith(temp.path())) << store.fileName().toStdString();
        EXPECT_EQ(store.get("TD(0)"), QString());
        const QString values[] = {QString(),
                                  QString::fromUtf8("一行目\r\n二行目\r\n"),
                                  QStringLiteral("a, b"),
                                  QStringLiteral("@Variant(x)"),
                                  QStringLiteral("true"),
                                  QStringLiteral(" 1 ")};
        for (const QString& v : values) {
            store.save("TD(15)_2", v);
            EXPECT_EQ(store.get("TD(15)_2"), v);
        }
        store.save("TD(0)", QString::fromUtf8("ソフト"));
    }
    // A fresh store, as at the program's next start, finds what was saved on disk.
    platform::QSettingsStore again("Vantoki", "Quillet");
    EXPECT_EQ(again.get("TD(0)"), QString::fromUtf8("ソフト"));
    EXPECT_EQ(again.get("TD(15)_2"), QStringLiteral(" 1 "));
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet");
    EXPECT_TRUE(raw.childKeys().contains("TD(0)"));
}

TEST(QSettingsStore, SaveReachesTheDiskBeforeItReturns) {
    testsupport::TempSettings temp;
    platform::QSettingsStore store("Vantoki", "Quillet");
    store.save("TD(1)", QStringLiteral("FW0001"));
    // Another reader, created after the save, without any sync on the writer's side.
    QSettings other(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(other.value("TD(1)").toString(), QStringLiteral("FW0001"));
}

} // namespace

namespace {

TEST(TempSettings, WhenItEndsTheStoreDoesNotFallBackToARealFolder) {
    QString folder;
    {
        testsupport::TempSettings temp;
        folder = temp.path();
    }
    const QSettings after(QSettings::NativeFormat, QSettings::UserScope, "Vantoki", "Quillet");
    EXPECT_TRUE(after.fileName().startsWith(folder)) << after.fileName().toStdString();
}

} // namespace

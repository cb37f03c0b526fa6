#pragma once

#include "JapaneseFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// The family fontconfig draws the Japanese stand-in of "ＭＳ Ｐゴシック" with on this machine.
inline QString japaneseStandInFamily() {
    return QFontInfo(platform::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)).family();
}

// Every widget of `window` (the window, its controls, its menus) is drawn in the Japanese stand-in,
// whatever its size. Meant for a test run under a non-Japanese locale, where a font that names no
// Japanese family resolves to a Latin one.
inline void expectEveryWidgetInJapaneseFont(const QWidget& window) {
    const QString standIn = japaneseStandInFamily();
    ASSERT_TRUE(QFontDatabase::writingSystems(standIn).contains(QFontDatabase::Japanese))
        << standIn.toStdString() << " is no Japanese font: is fonts-ipafont-gothic installed?";
    ASSERT_NE(QFontInfo(QFont(QStringLiteral("Sans Serif"))).family(), standIn)
        << "the locale picks the Japanese font by itself here, so this check could not fail";
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        const QString name = widget->objectName();
        SCOPED_TRACE(
            (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name).toStdString());
        EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), standIn.toStdString());
    }
}

} // namespace testsupport

#pragma once

// The manual pages (dist/man) against the window's menus: every command, by its caption as the
// menu shows it, and its shortcut are in both the Japanese and the English page.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline QString manualPage(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The shortcut as the pages write it: the key's name on the keyboard.
inline QString shortcutAsWritten(const QKeySequence& keys) {
    QString text = keys.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    if (text.endsWith(QStringLiteral("+Del"))) {
        text += QStringLiteral("ete");
    }
    return text;
}

inline void expectEveryCommandInThePage(QWidget& window, const QString& path) {
    SCOPED_TRACE(path.toStdString());
    const QString page = manualPage(path);
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        EXPECT_TRUE(page.contains(menu->title().remove(u'&'))) << menu->title().toStdString();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu()) {
                continue;
            }
            const QString caption = action->text().remove(u'&');
            EXPECT_TRUE(page.contains(caption)) << "not in the page: " << caption.toStdString();
            if (!action->shortcut().isEmpty()) {
                const QString keys = shortcutAsWritten(action->shortcut());
                // As the pages' ".BR 保存(S) " (Ctrl+S)"" writes it.
                EXPECT_TRUE(page.contains(caption + QStringLiteral(" \" (") + keys + u')'))
                    << caption.toStdString() << " without its shortcut " << keys.toStdString();
            }
        }
    }
}

} // namespace testsupport

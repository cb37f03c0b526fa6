#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

QtMessageBox::QtMessageBox(QWidget* parent, QString title) : m_parent(parent), m_title(std::move(title)) {}

QString QtMessageBox::displayText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Answer QtMessageBox::show(const QString& text, Buttons buttons, Icon icon) {
    return showWithExtra(text, buttons, icon, QString());
}

Answer QtMessageBox::showWithExtra(const QString& text, Buttons buttons, Icon icon,
                                   const QString& extraButton) {
    // Without a parent of its own the box is centred on the window that is active.
    QMessageBox box(m_parent ? m_parent.data() : QApplication::activeWindow());
    box.setWindowTitle(m_title);
    box.setText(displayText(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        break;
    }
    QPushButton* extra = nullptr;
    if (!extraButton.isEmpty()) {
        extra = box.addButton(extraButton, QMessageBox::ActionRole);
        extra->setObjectName(QStringLiteral("extraButton"));
    }
    const int pressed = box.exec();
    if (extra && box.clickedButton() == extra) {
        return Answer::Extra;
    }
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Escape or the title bar's close button: the box's safe answer.
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::RetryCancel:
            return Answer::Cancel;
        }
    }
    return Answer::Cancel;
}

} // namespace platform

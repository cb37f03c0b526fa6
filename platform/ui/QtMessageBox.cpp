/*
 * Shows a text in a QMessageBox made for the one call and turns the way it was closed into an
 * Answer. show() is showWith() without options. showWith() picks the parent, fills the box,
 * chooses the default button, runs the box and translates the result. The set of buttons decides
 * twice: which standard buttons appear, and which answer stands when none of them was pressed.
 */
#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Extra:
        // The extra button is no standard button; showWith() handles it by its pointer.
        break;
    }
    return QMessageBox::NoButton;
}

} // namespace

QtMessageBox::QtMessageBox(QWidget* parent, QString title) : m_parent(parent), m_title(std::move(title)) {}

QString QtMessageBox::displayText(const QString& text) {
    QString shown = text;
    // The pairs go first: were single CRs replaced before them, "a\r\nb" would become "a\n\nb",
    // with an empty line between.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Answer QtMessageBox::show(const QString& text, Buttons buttons, Icon icon) {
    return showWith(text, buttons, icon, {});
}

QWidget* QtMessageBox::parentFor(const BoxOptions& options) const {
    // QDialog centres itself on its parent's window. Without one the box would open in the middle
    // of the screen; the window that is active is the best guess then, and it is none at all
    // right after another box or a file dialog has closed.
    if (const auto* window = qobject_cast<const QWidget*>(options.window)) {
        return const_cast<QWidget*>(window)->window();
    }
    // The QPointer turns null when the parent window is destroyed, so a box shown after that falls
    // back to the active window instead of using a dangling pointer.
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

Answer QtMessageBox::showWith(const QString& text, Buttons buttons, Icon icon, const BoxOptions& options) {
    QMessageBox box(parentFor(options));
    box.setWindowTitle(m_title);
    box.setText(displayText(text));
    // Otherwise Qt guesses the format, and a text with tags in it could be shown as rich text.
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
    if (!options.extraButton.isEmpty()) {
        extra = box.addButton(options.extraButton, QMessageBox::ActionRole);
        extra->setObjectName(QStringLiteral("extraButton"));
    }
    // Comes after the standard and extra buttons are added, since a default must be a button of
    // the box, and replaces the default set with them.
    if (options.defaultAnswer) {
        if (*options.defaultAnswer == Answer::Extra && extra) {
            box.setDefaultButton(extra);
        } else {
            box.setDefaultButton(standardButton(*options.defaultAnswer));
        }
    }
    const int pressed = box.exec();
    // Checked before the switch, because exec() gives no StandardButton value for a button added
    // by its text.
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
    // Reached only when `buttons` is none of the three values handled above.
    return Answer::Cancel;
}

} // namespace platform

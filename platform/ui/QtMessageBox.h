#pragma once

#include "MessageBox.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// MessageBox on QMessageBox, titled with the program's name and centred on the window a box names,
// else on `parent`, else on the active window.
class QtMessageBox final : public MessageBox {
public:
    QtMessageBox(QWidget* parent, QString title);
    Answer show(const QString& text, Buttons buttons, Icon icon) override;
    Answer showWith(const QString& text, Buttons buttons, Icon icon, const BoxOptions& options) override;
    // For a window made after its message box.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    // CR and CR LF become the line feeds that QMessageBox breaks lines at.
    static QString displayText(const QString& text);

private:
    QWidget* parentFor(const BoxOptions& options) const;

    QPointer<QWidget> m_parent;
    QString m_title;
};

} // namespace platform

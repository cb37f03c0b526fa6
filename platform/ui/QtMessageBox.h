#pragma once

#include "MessageBox.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// MessageBox on QMessageBox, titled with the program's name and centred on `parent` (on the
// active window when `parent` is null).
class QtMessageBox final : public MessageBox {
public:
    QtMessageBox(QWidget* parent, QString title);
    Answer show(const QString& text, Buttons buttons, Icon icon) override;
    Answer showWithExtra(const QString& text, Buttons buttons, Icon icon,
                         const QString& extraButton) override;
    // For a window made after its message box.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    // CR and CR LF become the line feeds that QMessageBox breaks lines at.
    static QString displayText(const QString& text);

private:
    QPointer<QWidget> m_parent;
    QString m_title;
};

} // namespace platform

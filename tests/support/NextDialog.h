#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// Runs `inspect` on the modal dialog that the next command opens, from inside its event loop,
// then closes it; fails the test when none is open by then.
inline void whenDialogOpens(std::function<void(QDialog&)> inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        inspect(*dialog);
        dialog->reject();
    });
}

} // namespace testsupport

#pragma once

class QDialog;
class QPushButton;
class QBoxLayout;

namespace docwizard {

// The OK ("okButton") and キャンセル ("cancelButton") row of Quillet's dialogs, at the end of
// `layout`, accepting and rejecting `dialog`. Returns OK, for a dialog that enables it.
QPushButton* addOkCancelButtons(QDialog* dialog, QBoxLayout* layout);

} // namespace docwizard

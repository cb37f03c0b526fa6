#pragma once

#include "DocumentPreview.h"

#include <QDialog>

namespace docwizard {

// The documents that OK would write now, one read-only tab each ("tabs"), named by its file name;
// each tab's text box is named by the file name too. Characters that code page 932 cannot hold
// are marked in the text and listed below it ("problems"), with the run's refusal, if any.
class PreviewDialog final : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const Preview& preview, QWidget* parent);
};

} // namespace docwizard

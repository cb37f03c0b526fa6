#pragma once

#include <QScrollBar>

namespace userdb {

// HScroll1: a horizontal scroll bar that, holding the focus, moves between records with the keys
// of the designed window: Left, Down and Page Down forward, Right, Up and Page Up back, Home and
// End to the first and the last record. The mouse and the wheel work as on any scroll bar.
class RecordScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit RecordScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace userdb

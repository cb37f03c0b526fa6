#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace userdb {

// 検索: the text to find and where, beside the window; the window does the finding when one of
// the two buttons (or F3, Shift+F3) asks for it. It stays open for the next search.
class FindDialog final : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent);

    QString text() const;
    // RecordSearch::kAllFields, or the field 0 to 10 chosen.
    int field() const;
    // Shown in front with the text selected, ready to be typed over. The first time beside the
    // window, where the screen has room; after that where the user left it.
    void present();
    // Moves away from `match` (global coordinates) when it stands over it, so that the match
    // stays in sight.
    void keepClearOf(const QRect& match);

signals:
    void findNext();
    void findPrevious();

private:
    QRect besidePlace(const QRect& keepClear) const;

    QLineEdit* m_text = nullptr;
    QComboBox* m_field = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    bool m_placed = false;
};

} // namespace userdb

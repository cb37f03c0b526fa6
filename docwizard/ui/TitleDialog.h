#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace docwizard {

// The dialog of the answer-set commands: the saved titles in a list ("titleList"); for 別名で保存 a
// box for the new name ("titleName"), filled by a click on a title; for 開く the box
// 「作者情報も読み込む」("withAuthor"). OK ("okButton") is available once a title is given.
class TitleDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { SaveAs, Open, Delete };

    TitleDialog(Purpose purpose, const QStringList& titles, QWidget* parent);

    QString title() const;
    bool withAuthor() const;

private:
    void updateOk();

    Purpose m_purpose;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_withAuthor = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace docwizard

#pragma once

#include "records/RegistrationImport.h"

#include "MessageBox.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace userdb {

class PostalDictionary;

// 「登録用紙の確認」: the registrations read, one row each (where it came from, name, e-mail, new
// or update, problems), and the fields of the chosen one, editable, beside the record it would
// update. Nothing changes in the table here; 追加 closes the dialog with the registrations as
// the user left them, once every chosen one can be held by the data file.
class RegistrationReview final : public QDialog {
    Q_OBJECT

public:
    RegistrationReview(std::vector<Registration>& registrations, const RecordTable& table,
                       const FlagCaptions& captions, PostalDictionary& dictionary,
                       platform::MessageBox& messages, QWidget* parent = nullptr);

    void select(int row);

private:
    void fillList();
    void showListRow(int row); // the columns an edit can change
    void showRow(int row);
    void showDetails();
    void fieldEdited(int field, const QString& value);
    void choiceChosen(int index);
    void flagChosen(int index);
    void replaceQuotes();
    void add();
    Registration& current() { return m_registrations[std::size_t(m_current)]; }

    std::vector<Registration>& m_registrations;
    const RecordTable& m_table;
    const FlagCaptions& m_captions;
    PostalDictionary& m_dictionary;
    platform::WindowMessageBox m_messages; // the boxes of the review open on it
    int m_current = -1;
    bool m_filling = false; // the controls are being filled, not edited

    QTableWidget* m_list = nullptr;
    QTableWidget* m_fields = nullptr;
    QComboBox* m_choice = nullptr;
    QComboBox* m_flag = nullptr;
    QLabel* m_issues = nullptr;
    QPushButton* m_replaceQuotes = nullptr;
};

} // namespace userdb

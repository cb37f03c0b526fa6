#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;

namespace userdb {

// A short modal list of the addresses a postal code stands for. Enter or a double click takes the
// current one, Esc takes none.
class CandidateList final : public QDialog {
    Q_OBJECT

public:
    CandidateList(const QString& postalCode, const QStringList& candidates, QWidget* parent);

    // The index of the chosen candidate, or nullopt when the list was closed without a choice.
    static std::optional<int> choose(const QString& postalCode, const QStringList& candidates,
                                     QWidget* parent);

private:
    QListWidget* m_list;
};

} // namespace userdb

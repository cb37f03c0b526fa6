#pragma once

#include "records/RecordTable.h"

#include <array>

class QComboBox;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace userdb {

// The choice of all records or of one flag's: two radio buttons and the list of the 54 flags,
// each with its caption and how many records it selects.
struct FlagChoice {
    QRadioButton* all = nullptr;
    QRadioButton* flag = nullptr;
    QComboBox* list = nullptr;

    // The flag chosen, from 0; -1 for all records.
    int chosenFlag() const;
    void choose(int flag);
    void showCounts(const FlagCaptions& captions, const std::array<int, kFlagCount>& counts);
    // On two rows of `grid` from `row`: all records, then the flag button and its list.
    void place(QGridLayout* grid, int row) const;
};

// The controls, "allRecords", "flagRecords" and "flagList", all records chosen.
FlagChoice createFlagChoice(QWidget* parent, int recordCount);

} // namespace userdb

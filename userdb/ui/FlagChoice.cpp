/*
 * Builds two radio buttons and a flag list, and translates between them and one number. The
 * buttons exclude each other through their shared parent, and the flag button's toggled signal
 * enables the list. Item texts start empty, so showCounts() must run before the list is readable.
 */
#include "FlagChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace userdb {

FlagChoice createFlagChoice(QWidget* parent, int recordCount) {
    FlagChoice choice;
    choice.all = new QRadioButton(QStringLiteral("すべてのレコード(&A)（%1件）").arg(recordCount), parent);
    choice.all->setObjectName(QStringLiteral("allRecords"));
    choice.all->setChecked(true);
    choice.flag = new QRadioButton(QStringLiteral("フラグの立っているレコード(&G):"), parent);
    choice.flag->setObjectName(QStringLiteral("flagRecords"));
    choice.list = new QComboBox(parent);
    choice.list->setObjectName(QStringLiteral("flagList"));
    choice.list->setAccessibleName(QStringLiteral("フラグ"));
    choice.list->setEnabled(false);
    for (int k = 0; k < kFlagCount; ++k) {
        // The items must exist now: showCounts() only replaces texts. The first one added becomes
        // current, so the flag button alone already yields flag 0.
        choice.list->addItem(QString());
    }
    QObject::connect(choice.flag, &QRadioButton::toggled, choice.list, &QWidget::setEnabled);
    return choice;
}

int FlagChoice::chosenFlag() const {
    return flag->isChecked() ? list->currentIndex() : -1;
}

// Any number outside 0 to kFlagCount - 1 selects all records and leaves the list's index as it
// was.
void FlagChoice::choose(int chosen) {
    if (chosen >= 0 && chosen < kFlagCount) {
        list->setCurrentIndex(chosen);
        flag->setChecked(true);
    } else {
        all->setChecked(true);
    }
}

void FlagChoice::showCounts(const FlagCaptions& captions, const std::array<int, kFlagCount>& counts) {
    // Rewriting the current item's text would otherwise emit currentTextChanged, though the choice
    // is the same.
    const QSignalBlocker blocker(list);
    for (int k = 0; k < kFlagCount; ++k) {
        const QString caption = captions[std::size_t(k)].trimmed();
        // Numbers shown count from 1: index 0 with a blank caption and 3 records reads "1.
        // （名前なし）（3件）".
        list->setItemText(k, QStringLiteral("%1. %2（%3件）")
                                 .arg(k + 1)
                                 .arg(caption.isEmpty() ? QStringLiteral("（名前なし）") : caption)
                                 .arg(counts[std::size_t(k)]));
    }
}

void FlagChoice::place(QGridLayout* grid, int row) const {
    grid->addWidget(all, row, 0, 1, 2);
    grid->addWidget(flag, row + 1, 0);
    grid->addWidget(list, row + 1, 1);
}

} // namespace userdb

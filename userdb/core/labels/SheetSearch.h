#pragma once

#include "labels/LabelSheet.h"

#include <QString>

namespace userdb {

// The Japanese name of a maker of the label-sheet database ("Hisago" is "ヒサゴ"), empty for a
// maker Japanese users know by its Latin name only.
QString makerJapaneseName(const QString& maker);

// What is typed into the sheet search, compared as the record search compares: in any width and
// case, hiragana as katakana. A sheet is found by its maker (by either name), its product number,
// or its description (in English or in Japanese).
class SheetSearch {
public:
    explicit SheetSearch(const QString& typed);
    bool isEmpty() const { return m_folded.isEmpty(); }
    bool finds(const LabelSheet& sheet, const QString& japaneseDescription) const;

private:
    bool within(const QString& text) const;
    QString m_folded;
};

} // namespace userdb

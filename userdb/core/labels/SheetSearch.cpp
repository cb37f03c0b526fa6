/*
 * Matches a typed search against the fields of a label sheet. The typed text is folded once when
 * the search is made, and each field is folded the same way as it is compared. Fields are compared
 * one by one, so a text that runs from the maker into the product number finds nothing.
 */
#include "labels/SheetSearch.h"

#include "records/SearchFold.h"

#include <QHash>

namespace userdb {

QString makerJapaneseName(const QString& maker) {
    // The makers of rectangular labels in glabels-data that Japanese shops name in katakana.
    static const QHash<QString, QString> kNames{
        {QStringLiteral("Hisago"), QStringLiteral("ヒサゴ")},
        {QStringLiteral("Avery"), QStringLiteral("エイブリィ")},
        {QStringLiteral("Zweckform"), QStringLiteral("ツヴェックフォルム")},
        {QStringLiteral("Herma"), QStringLiteral("ヘルマ")},
        {QStringLiteral("Brother"), QStringLiteral("ブラザー")},
        {QStringLiteral("Epson"), QStringLiteral("エプソン")},
        {QStringLiteral("Dymo"), QStringLiteral("ダイモ")},
        {QStringLiteral("Staples"), QStringLiteral("ステープルズ")},
        {QStringLiteral("Online Labels"), QStringLiteral("オンラインラベル")},
    };
    return kNames.value(maker);
}

SheetSearch::SheetSearch(const QString& typed) : m_folded(searchFolded(typed.trimmed())) {}

// Without a Japanese name makerJapaneseName() returns an empty string, which counts as no match.
bool SheetSearch::within(const QString& text) const {
    return !text.isEmpty() && searchFolded(text).contains(m_folded);
}

// An empty search, or one of blanks only, finds every sheet.
bool SheetSearch::finds(const LabelSheet& sheet, const QString& japaneseDescription) const {
    return isEmpty() || within(sheet.maker) || within(makerJapaneseName(sheet.maker)) || within(sheet.part) ||
           within(sheet.description) || within(japaneseDescription);
}

} // namespace userdb

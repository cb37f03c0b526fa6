/*
 * Derives barcode data from a postal code and two address lines. The code is looked up in the
 * dictionary, its entries are parted into towns and offices, and the address is split after the
 * matching town so that addressNumber can read the rest. Codes that stand for an office alone or
 * for a whole municipality are settled before the address is looked at, so an office code gives
 * data even when both lines are empty. A result that needs checking carries a note; a failure
 * carries the reason.
 */
#include "postal/BarcodeFromAddress.h"

#include "postal/AddressNumber.h"
#include "postal/PostalCode.h"
#include "postal/PostalDictionary.h"
#include "postal/TownMatch.h"

#include <QStringList>

namespace userdb {

namespace {

using Derived = platform::Result<DerivedBarcode>;

// The two lines as one address; a blank between them keeps a number at the end of the first
// apart from one at the start of the second.
QString joinedAddress(QStringView address1, QStringView address2) {
    if (address1.isEmpty() || address2.isEmpty()) {
        return address1.toString() + address2.toString();
    }
    return address1.toString() + u' ' + address2.toString();
}

// Cuts by length alone, so `municipality` must be the beginning of `address`.
QString townPart(const QString& address, const QString& municipality) {
    return address.sliced(municipality.size());
}

} // namespace

Derived barcodeFromAddress(PostalDictionary& dictionary, QStringView postalCode, QStringView address1,
                           QStringView address2) {
    if (auto loaded = dictionary.load(); !loaded) {
        return Derived::failure(loaded);
    }
    const std::optional<QString> digits = postalCodeDigits(postalCode);
    if (!digits) {
        return Derived::failure(
            postalCode.trimmed().isEmpty()
                ? QStringLiteral("郵便番号が入力されていません。")
                : QStringLiteral("郵便番号「%1」は7桁の郵便番号ではありません。").arg(postalCode.toString()));
    }
    const QString shown = postalCodeForDisplay(*digits);
    auto entries = dictionary.lookup(*digits);
    if (!entries) {
        return Derived::failure(entries);
    }
    // The office flag counts only when no town is found: a code shared by an office and a town is
    // handled as a town's code.
    std::vector<TownName> towns;
    bool office = false;
    for (const PostalEntry& entry : *entries) {
        if (entry.office) {
            office = true;
        } else {
            towns.push_back({entry.address, dictionary.municipalityOf(entry.address)});
        }
    }
    if (towns.empty()) {
        if (office) {
            return DerivedBarcode{*digits, {}}; // an office's own code: no address number
        }
        const QString doubts = dictionary.doubts();
        return Derived::failure(QStringLiteral("郵便番号 %1 は郵便番号辞書にありません。").arg(shown) +
                                (doubts.isEmpty() ? QString() : u'\r' + doubts));
    }

    // Japan Post's codes "以下に掲載がない場合" end in 00 and name no town: no barcode for them.
    const bool wholeMunicipality = digits->endsWith(QLatin1String("00")) &&
                                   std::all_of(towns.begin(), towns.end(), [](const TownName& town) {
                                       return town.address == town.municipality;
                                   });
    // Both conditions are needed. A code ending in 00 goes on if even one entry names a town, and
    // so does a code with another ending whose entries name only the municipality. `towns` is not
    // empty here, so all_of cannot hold merely for want of entries.
    if (wholeMunicipality) {
        QStringList names;
        for (const TownName& town : towns) {
            names << town.address;
        }
        return Derived::failure(
            QStringLiteral(
                "郵便番号 %1 は%2の全体を表す番号で、町域の番号ではありません。\r"
                "このような番号にはカスタマバーコードを付けません。町域の郵便番号を入力してください。")
                .arg(shown, names.join(QStringLiteral("、"))));
    }

    const QString address = joinedAddress(address1, address2);
    if (address.trimmed().isEmpty()) {
        return Derived::failure(QStringLiteral("住所が入力されていません。"));
    }
    const AddressSplit split = splitAtTown(address, towns);
    switch (split.found) {
    case AddressSplit::Found::Town:
        // restAt counts from the start of the joined address, so the rest must be cut from that
        // string and not from either line. Digits 1234567 with the rest "6-7 LプラザB106" give
        // "12345676-7LB106", with no hyphen after the postal code.
        return DerivedBarcode{*digits + addressNumber(QStringView(address).sliced(split.restAt)), {}};
    case AddressSplit::Found::Municipality: {
        QStringList names;
        for (const TownName& town : towns) {
            // A code can cover several municipalities, so only towns of the matched one are named.
            // Entries without a town are passed over, as their townPart would be empty.
            if (town.municipality == split.matched && town.address != town.municipality) {
                names << townPart(town.address, town.municipality);
            }
        }
        names.removeDuplicates();
        // The rest may still begin with a town name the dictionary did not match, and its numerals
        // then count: "三番町5" gives "3-5". The data is returned all the same, with a note asking
        // the user to check it.
        return DerivedBarcode{*digits + addressNumber(QStringView(address).sliced(split.restAt)),
                              QStringLiteral("住所に郵便番号 %1 の町域名（%2）が見つかりませんでした。\r"
                                             "住所表示番号は%3より後ろから取り出しました。確かめてください。")
                                  .arg(shown, names.join(QStringLiteral("、")), split.matched)};
    }
    case AddressSplit::Found::Nothing:
        break;
    }
    // Here not even the municipality matched, so the message names the full addresses,
    // municipality included, and no data is returned.
    QStringList names;
    for (const TownName& town : towns) {
        names << town.address;
    }
    names.removeDuplicates();
    return Derived::failure(QStringLiteral("住所が郵便番号 %1 の地域（%2）と合いません。\r"
                                           "郵便番号か住所を確かめてください。")
                                .arg(shown, names.join(QStringLiteral("、"))));
}

} // namespace userdb

#pragma once

#include "labels/LabelLayout.h"
#include "records/RecordTable.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace userdb {

class PostalDictionary;

// What can make a bad label or a bad mailing.
enum class MailingProblemKind {
    NoPostalCode,
    UnknownPostalCode, // not a code, or one the dictionary does not know
    AddressElsewhere,  // the address does not match the code's town
    BarcodeEmpty,
    BarcodeNotEncodable,
    BarcodeDiffers, // from what the rules derive now
    LabelIncomplete,
    SamePerson, // the same e-mail, or the same name and postal code
};
inline constexpr int kMailingProblemKinds = 8;

struct MailingProblem {
    int record = 0;
    MailingProblemKind kind = MailingProblemKind::NoPostalCode;
    QString detail;
};

struct MailingCheck {
    std::vector<MailingProblem> problems; // by record, in the order of the rows
    std::array<int, kMailingProblemKinds> counts{};
    int recordsWithProblems = 0;
};

// Checks the records `rows` of `table` before a mailing: the postal code and the address against
// the dictionary (when there is one), the barcode data against the code and against the rules,
// whether the label can be set completely in `frame` (when a sheet is chosen), and people who
// stand in the list twice (both records named).
MailingCheck checkMailing(const RecordTable& table, const std::vector<int>& rows,
                          PostalDictionary* dictionary, const std::optional<LabelFrame>& frame);

// "郵便番号がない" and so on, as the check's list heads each kind.
QString mailingProblemName(MailingProblemKind kind);

// One line with the counts: "点検: 問題のあるレコード 3件（郵便番号がない 1件、…）", or that there is none.
QString mailingCheckSummary(const MailingCheck& check);

} // namespace userdb

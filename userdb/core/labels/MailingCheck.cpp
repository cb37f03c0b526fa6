/*
 * Checks the chosen records for what could spoil a mailing and gathers the findings in one list.
 * checkMailing() tests address and label record by record, then runs findSamePeople() over all the
 * rows, since a repeat shows only against another record. These steps append as they find, so the
 * list is sorted before the counting, which relies on a record's problems standing together.
 * mailingCheckSummary() puts the resulting counts into one line.
 */
#include "labels/MailingCheck.h"

#include "labels/CustomerBarcode.h"
#include "labels/LabelSelection.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalCode.h"
#include "postal/PostalDictionary.h"
#include "records/SearchFold.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace userdb {

namespace {

using Kind = MailingProblemKind;

const QChar CR = QChar(13);

QString oneLine(QString text) {
    return text.replace(CR, u' ');
}

// The postal code, the address and the barcode data of one record.
void checkAddress(const RecordTable& table, int row, PostalDictionary* dictionary,
                  std::vector<MailingProblem>& out) {
    const QString code = table.field(row, Field::PostalCode);
    // The label prints the data as it stands, where a blank cannot be carried.
    const QString printed = table.field(row, Field::Barcode);
    const QString stored = printed.trimmed();
    const std::optional<QString> digits = postalCodeDigits(code);
    // A blank code counts as missing, not as malformed, so only one of the two is reported.
    if (code.trimmed().isEmpty()) {
        out.push_back({row, Kind::NoPostalCode, {}});
    } else if (!digits) {
        out.push_back(
            {row, Kind::UnknownPostalCode, QStringLiteral("「%1」は7桁の郵便番号ではありません").arg(code)});
    }
    // Stays empty without a dictionary, without a readable code or when the derivation fails; the
    // stored data is then tested only for being present and encodable.
    std::optional<QString> derived;
    if (digits && dictionary) {
        const platform::Result<DerivedBarcode> made = barcodeFromAddress(
            *dictionary, code, table.field(row, Field::Address1), table.field(row, Field::Address2));
        // The lookup runs only after a failure, to tell its cause: without an entry the code
        // itself is unknown, otherwise the address does not match it.
        if (made) {
            derived = made->data;
        } else if (const auto entries = dictionary->lookup(*digits); !entries || entries->empty()) {
            out.push_back(
                {row, Kind::UnknownPostalCode,
                 QStringLiteral("%1 は郵便番号辞書にありません").arg(postalCodeForDisplay(*digits))});
        } else {
            out.push_back({row, Kind::AddressElsewhere, oneLine(made.message())});
        }
    }
    // At most one barcode problem per record. The untrimmed text is encoded, as the label would
    // print it, while the trimmed one is tested for being empty and compared.
    if (stored.isEmpty()) {
        out.push_back({row, Kind::BarcodeEmpty,
                       derived ? QStringLiteral("規則どおりなら %1").arg(*derived) : QString()});
    } else if (!encodeCustomerBarcode(printed)) {
        out.push_back({row, Kind::BarcodeNotEncodable, QStringLiteral("「%1」").arg(printed)});
    } else if (derived && *derived != stored) {
        out.push_back(
            {row, Kind::BarcodeDiffers, QStringLiteral("%1（規則どおりなら %2）").arg(stored, *derived)});
    }
}

// Records that stand twice: the same e-mail address (in any case), or the same name (in any width
// and kana) and postal code. Each record of a pair is named with the other.
void findSamePeople(const RecordTable& table, const std::vector<int>& rows,
                    std::vector<MailingProblem>& out) {
    QHash<QString, int> byMail, byName;
    QString folded;
    for (const int row : rows) {
        // The map keeps the first row with a key, and later rows are paired with that one only. If
        // rows 4, 7 and 9 share an address, 4 is reported twice (with 7 and with 9), and 7 and 9
        // once each, both naming 4.
        auto note = [&](QHash<QString, int>& seen, const QString& key, const QString& what) {
            if (key.isEmpty()) {
                return;
            }
            const auto first = seen.constFind(key);
            if (first == seen.constEnd()) {
                seen.insert(key, row);
                return;
            }
            out.push_back(
                {*first, Kind::SamePerson, QStringLiteral("%1と%2が同じ").arg(recordName(table, row), what)});
            out.push_back(
                {row, Kind::SamePerson, QStringLiteral("%1と%2が同じ").arg(recordName(table, *first), what)});
        };
        note(byMail, table.field(row, Field::Mail).trimmed().toCaseFolded(),
             QStringLiteral("メールアドレス"));
        const QString name = table.field(row, Field::Name);
        const std::optional<QString> digits = postalCodeDigits(table.field(row, Field::PostalCode));
        // A name alone is no proof of the same person, so records without a readable code are not
        // compared by name. The line feed keeps name and digits apart in the key.
        if (!name.trimmed().isEmpty() && digits) {
            foldForSearch(name, folded);
            folded.remove(u' ');
            note(byName, folded + u'\n' + *digits, QStringLiteral("名前と郵便番号"));
        }
    }
}

} // namespace

MailingCheck checkMailing(const RecordTable& table, const std::vector<int>& rows,
                          PostalDictionary* dictionary, const std::optional<LabelFrame>& frame) {
    if (dictionary && !dictionary->load()) {
        dictionary = nullptr; // without a dictionary the codes and addresses cannot be checked
    }
    MailingCheck check;
    std::vector<MailingProblem>& problems = check.problems;
    for (const int row : rows) {
        checkAddress(table, row, dictionary, problems);
        if (frame) {
            if (std::optional<QString> problem = labelProblem(labelTextOf(table, row), *frame)) {
                problems.push_back({row, Kind::LabelIncomplete, std::move(*problem)});
            }
        }
    }
    findSamePeople(table, rows, problems);
    // By record, in the order of the rows; a record's problems in the order of the kinds.
    std::vector<int> order(std::size_t(table.recordCount()), 0);
    // Maps a record to its place in `rows`: for rows {5, 2}, order[5] is 0 and order[2] is 1, so
    // record 5 sorts first. Each row must be below recordCount() and stand in `rows` once, or
    // findSamePeople() would pair it with itself.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        order[std::size_t(rows[k])] = int(k);
    }
    std::stable_sort(problems.begin(), problems.end(), [&](const MailingProblem& a, const MailingProblem& b) {
        const int ra = order[std::size_t(a.record)], rb = order[std::size_t(b.record)];
        return ra != rb ? ra < rb : int(a.kind) < int(b.kind);
    });
    // No row is -1, so the first problem opens a new record. Sorted problems of records 3, 3 and 7
    // give two records.
    int last = -1;
    for (const MailingProblem& p : problems) {
        ++check.counts[std::size_t(p.kind)];
        if (p.record != last) {
            ++check.recordsWithProblems;
            last = p.record;
        }
    }
    return check;
}

QString mailingProblemName(MailingProblemKind kind) {
    // The names stand in the order of MailingProblemKind, whose value is the index; a new kind
    // needs its name at the same place. A value outside the list gives an empty string.
    static const QStringList kNames{
        QStringLiteral("郵便番号がない"),
        QStringLiteral("郵便番号が辞書にない"),
        QStringLiteral("住所が郵便番号の町域と合わない"),
        QStringLiteral("バーコードのデータが空"),
        QStringLiteral("バーコードにできないデータ"),
        QStringLiteral("バーコードのデータが規則と違う"),
        QStringLiteral("宛名がラベルに収まらない"),
        QStringLiteral("同じ人が二度"),
    };
    return kNames.value(int(kind));
}

QString mailingCheckSummary(const MailingCheck& check) {
    if (check.problems.empty()) {
        return QStringLiteral("点検: 問題は見つかりませんでした。");
    }
    // Kinds without a problem are left out. A record with problems of two kinds counts under both,
    // so these numbers may add up to more than recordsWithProblems.
    QStringList counts;
    for (int k = 0; k < kMailingProblemKinds; ++k) {
        if (check.counts[std::size_t(k)] > 0) {
            counts << QStringLiteral("%1 %2件")
                          .arg(mailingProblemName(MailingProblemKind(k)))
                          .arg(check.counts[std::size_t(k)]);
        }
    }
    return QStringLiteral("点検: 問題のあるレコード %1件（%2）")
        .arg(check.recordsWithProblems)
        .arg(counts.join(QStringLiteral("、")));
}

} // namespace userdb

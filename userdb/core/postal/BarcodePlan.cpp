/*
 * Sorts records by comparing their stored barcode with the one derived from their address, then
 * writes or describes the outcome. planBarcodes only reads the table; applyBarcodePlan makes the
 * changes. describeBarcodePlan reads the current data from the table, so it has to run before the
 * plan is applied to show old against new. The plan refers to records by row, so rows must not
 * move in between, and remakeDiffering should be the same in all three calls.
 */
#include "postal/BarcodePlan.h"

#include "labels/LabelSelection.h"
#include "postal/BarcodeFromAddress.h"

#include <QStringList>

namespace userdb {

namespace {

const QChar CR = QChar(13);
constexpr std::size_t kListed = 30; // records named in the summary before "ほか"

} // namespace

BarcodePlan planBarcodes(PostalDictionary& dictionary, const RecordTable& table, const std::vector<int>& rows,
                         bool remakeDiffering) {
    BarcodePlan plan;
    for (const int row : rows) {
        // Data with a blank around it prints no bars, so it is not what the rules give.
        const QString stored = table.field(row, Field::Barcode);
        const platform::Result<DerivedBarcode> derived =
            barcodeFromAddress(dictionary, table.field(row, Field::PostalCode),
                               table.field(row, Field::Address1), table.field(row, Field::Address2));
        if (!derived) {
            // Without remakeDiffering, a record that has data keeps it, so a failed derivation is
            // not reported. Such a record enters no group and is not counted in `same`, and the
            // groups may add up to less than the rows given.
            if (stored.trimmed().isEmpty() || remakeDiffering) {
                plan.refused.push_back({row, derived.message()});
            }
            continue;
        }
        // Trimming serves only the test for emptiness: data of blanks alone is filled, while the
        // comparison below is exact.
        if (stored.trimmed().isEmpty()) {
            plan.fills.push_back({row, derived->data, derived->note});
        } else if (stored != derived->data) {
            plan.differs.push_back({row, derived->data, derived->note});
        } else {
            ++plan.same;
        }
    }
    return plan;
}

int applyBarcodePlan(RecordTable& table, const BarcodePlan& plan, bool remakeDiffering) {
    int changed = 0;
    // Fills are written whatever remakeDiffering says, since they replace nothing but blanks. The
    // count returned is of records written, not of notes or refusals.
    for (const BarcodePlan::Change& change : plan.fills) {
        table.setField(change.record, Field::Barcode, change.data);
        ++changed;
    }
    if (remakeDiffering) {
        for (const BarcodePlan::Change& change : plan.differs) {
            table.setField(change.record, Field::Barcode, change.data);
            ++changed;
        }
    }
    return changed;
}

QString describeBarcodePlan(const RecordTable& table, const BarcodePlan& plan, bool remakeDiffering) {
    QStringList lines;
    lines << QStringLiteral("空のバーコードを作るレコード: %1件").arg(plan.fills.size());
    lines << (remakeDiffering
                  ? QStringLiteral("いまの規則と違うデータを作り直すレコード: %1件").arg(plan.differs.size())
                  : QStringLiteral("いまの規則と違うデータのレコード: %1件（そのままにします）")
                        .arg(plan.differs.size()));
    lines << QStringLiteral("作れないレコード: %1件").arg(plan.refused.size());
    // Works for any group whose items have a `record`. An empty group leaves out its heading too;
    // with 31 items, 30 are listed and the last line says "ほか 1 件".
    auto list = [&](const QString& heading, auto&& items, auto&& describe) {
        if (items.empty()) {
            return;
        }
        lines << QString() << heading;
        for (std::size_t k = 0; k < items.size() && k < kListed; ++k) {
            lines << QStringLiteral("　%1: %2").arg(recordName(table, items[k].record), describe(items[k]));
        }
        if (items.size() > kListed) {
            lines << QStringLiteral("　ほか %1 件").arg(items.size() - kListed);
        }
    };
    // Reasons and notes may hold line breaks of their own, which would split an entry of the list.
    // The text is taken by value, so the plan keeps its breaks.
    const auto oneLine = [](QString text) { return text.replace(CR, u' '); };
    list(QStringLiteral("作れないレコードと理由:"), plan.refused,
         [&](const BarcodePlan::Problem& p) { return oneLine(p.reason); });
    list(remakeDiffering ? QStringLiteral("作り直すデータ（いま → 規則どおり）:")
                         : QStringLiteral("いまの規則と違うデータ（いま → 規則どおり）:"),
         plan.differs, [&](const BarcodePlan::Change& c) {
             // A blank around the data is what makes it differ: shown where it stands.
             const QString stored = table.field(c.record, Field::Barcode);
             return QStringLiteral("%1 → %2").arg(
                 stored == stored.trimmed() ? stored : QStringLiteral("「%1」").arg(stored), c.data);
         });
    std::vector<BarcodePlan::Change> noted;
    // Going through pointers avoids copying the groups and lets the address tell which one is at
    // hand. Notes on differing records are listed only if their data will be written.
    for (const auto* changes : {&plan.fills, &plan.differs}) {
        for (const BarcodePlan::Change& c : *changes) {
            if (!c.note.isEmpty() && (changes == &plan.fills || remakeDiffering)) {
                noted.push_back(c);
            }
        }
    }
    list(QStringLiteral("確かめてほしいレコード:"), noted, [&](const BarcodePlan::Change& c) {
        return c.data + QStringLiteral("（") + oneLine(c.note) + QStringLiteral("）");
    });
    return lines.join(CR);
}

} // namespace userdb

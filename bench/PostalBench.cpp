// The postal dictionary as installed by skkdic-extra (/usr/share/skk): the first question, which
// reads and indexes both files, set against reading their bytes alone; then one more question, and
// the first barcode from an address, which also gathers the municipalities.
#include "labels/MailingCheck.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalDictionary.h"

#include "RealisticAddresses.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

void ReadBothFilesBytesOnly(benchmark::State& state) {
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& name :
             {userdb::PostalDictionary::kTownFile, userdb::PostalDictionary::kOfficeFile}) {
            QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation, name));
            if (!file.open(QIODevice::ReadOnly)) {
                state.SkipWithError("skkdic-extra is not installed");
                return;
            }
            total += file.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(ReadBothFilesBytesOnly)->Unit(benchmark::kMillisecond);

void FirstLookupLoadsBothFiles(benchmark::State& state) {
    for (auto _ : state) {
        userdb::PostalDictionary dictionary;
        auto entries = dictionary.lookup(u"1000013");
        if (!entries.ok() || entries->empty()) {
            state.SkipWithError("skkdic-extra is not installed");
            return;
        }
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(FirstLookupLoadsBothFiles)->Unit(benchmark::kMillisecond);

void FirstBarcodeFromAddress(benchmark::State& state) {
    for (auto _ : state) {
        userdb::PostalDictionary dictionary;
        auto derived = userdb::barcodeFromAddress(dictionary, u"100-0013", u"東京都千代田区霞が関",
                                                  u"1丁目3番2号 郵便プラザ503室");
        if (!derived.ok()) {
            state.SkipWithError("skkdic-extra is not installed");
            return;
        }
        benchmark::DoNotOptimize(derived);
    }
}
BENCHMARK(FirstBarcodeFromAddress)->Unit(benchmark::kMillisecond);

void LaterLookup(benchmark::State& state) {
    userdb::PostalDictionary dictionary;
    if (!dictionary.load().ok()) {
        state.SkipWithError("skkdic-extra is not installed");
        return;
    }
    for (auto _ : state) {
        auto entries = dictionary.lookup(u"0287901");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(LaterLookup)->Unit(benchmark::kMicrosecond);

// The check before a mailing of a full table of 32767 realistic records on Hisago ELM008's label,
// their barcode data made by the rules (as 「バーコードを一括作成」 leaves them): the postal code, the
// address and the barcode against the dictionary, the label's fit, people twice.
void MailingCheckOfAFullTable(benchmark::State& state) {
    userdb::PostalDictionary dictionary;
    if (!dictionary.load().ok()) {
        state.SkipWithError("skkdic-extra is not installed");
        return;
    }
    userdb::RecordTable table;
    std::vector<int> rows;
    for (int i = 0; i < userdb::kRecordCapacity; ++i) {
        const userdb::LabelText text = testsupport::realisticLabel(i);
        userdb::Record r;
        r[userdb::Field::Name] = text.name + QString::number(i); // one person each
        r[userdb::Field::PostalCode] = text.postalCode;
        r[userdb::Field::Address1] = text.address1;
        r[userdb::Field::Address2] = text.address2;
        const auto derived =
            userdb::barcodeFromAddress(dictionary, text.postalCode, text.address1, text.address2);
        r[userdb::Field::Barcode] = derived.ok() ? derived->data : QString();
        r[userdb::Field::Mail] = QStringLiteral("user%1@example.jp").arg(i);
        r[userdb::Field::Flags] = QString(userdb::kFlagCount, u'0');
        table.appendRecord(r);
        rows.push_back(i);
    }
    userdb::LabelFrame frame;
    frame.widthMm = 86.4;
    frame.heightMm = 42.3;
    frame.spacing = userdb::fitLabel({frame.widthMm, frame.heightMm}, 5, 5).value();
    for (auto _ : state) {
        const userdb::MailingCheck check = userdb::checkMailing(table, rows, &dictionary, frame);
        benchmark::DoNotOptimize(check);
        state.counters["problems"] = double(check.problems.size());
    }
}
BENCHMARK(MailingCheckOfAFullTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

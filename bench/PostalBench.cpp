// The postal dictionary as installed by skkdic-extra (/usr/share/skk): the first question, which
// reads and indexes both files, set against reading their bytes alone; then one more question, and
// the first barcode from an address, which also gathers the municipalities.
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalDictionary.h"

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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Rostera with a full table: 32767 records of typical length and 54 captions. Reading and writing
// the data file are set against their floor, the same bytes read and decoded, or encoded and
// written through QSaveFile as the save does; the window runs offscreen.
#include "DataFile.h"
#include "Form1.h"

#include "ShiftJis.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace userdb;

namespace {

struct Person {
    const char* kanji;
    const char* kana;
};
const Person kSurnames[] = {{"佐藤", "ｻﾄｳ"},   {"鈴木", "ｽｽﾞｷ"},  {"高橋", "ﾀｶﾊｼ"},    {"田中", "ﾀﾅｶ"},
                            {"伊藤", "ｲﾄｳ"},   {"渡辺", "ﾜﾀﾅﾍﾞ"}, {"山本", "ﾔﾏﾓﾄ"},    {"中村", "ﾅｶﾑﾗ"},
                            {"小林", "ｺﾊﾞﾔｼ"}, {"加藤", "ｶﾄｳ"},   {"長谷川", "ﾊｾｶﾞﾜ"}, {"五十嵐", "ｲｶﾞﾗｼ"}};
const Person kGivenNames[] = {{"太郎", "ﾀﾛｳ"},  {"花子", "ﾊﾅｺ"},   {"健一", "ｹﾝｲﾁ"},  {"美咲", "ﾐｻｷ"},
                              {"翔太", "ｼｮｳﾀ"}, {"由美子", "ﾕﾐｺ"}, {"大輔", "ﾀﾞｲｽｹ"}, {"さくら", "ｻｸﾗ"}};
const char* const kCities[] = {"東京都千代田区千代田",       "大阪府大阪市北区梅田",
                               "神奈川県横浜市中区山下町",   "北海道札幌市中央区北一条西",
                               "福岡県福岡市博多区博多駅前", "愛知県名古屋市中村区名駅"};
const char* const kBuildings[] = {"", "サンハイツ２０３号", "グランドメゾン駅前１０１",
                                  "コーポ緑ヶ丘Ａ棟５号室"};
const char* const kComments[] = {"", "いつもありがとうございます。", "次の版も楽しみにしています",
                                 "バグ報告あり"};

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString fullWidthDigits(int n) {
    QString s = QString::number(n);
    for (QChar& c : s) {
        c = QChar(c.unicode() - u'0' + 0xFF10);
    }
    return s;
}

RecordTable fullTable() {
    std::mt19937 random(1998);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    RecordTable table;
    for (int i = 0; i < kRecordCapacity; ++i) {
        const Person& surname = kSurnames[pick(std::size(kSurnames))];
        const Person& given = kGivenNames[pick(std::size(kGivenNames))];
        const int zip = 1000000 + pick(8999999);
        Record r;
        r[0] = QStringLiteral("U%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        r[1] = u(surname.kana) + u(" ") + u(given.kana);
        r[2] = u(surname.kanji) + u("　") + u(given.kanji);
        r[3] = QStringLiteral("0%1-%2-%3").arg(pick(90) + 10).arg(pick(9000) + 1000).arg(pick(9000) + 1000);
        r[4] = QStringLiteral("%1-%2").arg(zip / 10000).arg(zip % 10000, 4, 10, QLatin1Char('0'));
        r[5] = u(kCities[pick(std::size(kCities))]) + fullWidthDigits(pick(5) + 1) + u("－") +
               fullWidthDigits(pick(30) + 1) + u("－") + fullWidthDigits(pick(20) + 1);
        r[6] = u(kBuildings[pick(std::size(kBuildings))]);
        r[7] = QStringLiteral("user%1@example.jp").arg(i);
        r[8] = u(kComments[pick(std::size(kComments))]);
        r[9] = pick(4) == 0 ? u("シェアウェア送金済み（郵便振替）") : QString();
        r[10] = QStringLiteral("%1%2-%3").arg(zip).arg(pick(9) + 1).arg(pick(30) + 1);
        QString flags(kFlagCount, QLatin1Char('0'));
        for (int k = 0; k < 4; ++k) {
            flags[pick(kFlagCount)] = QLatin1Char('1');
        }
        r[kFlagField] = flags;
        table.appendRecord(std::move(r));
    }
    return table;
}

FlagCaptions fullCaptions() {
    FlagCaptions captions;
    for (int k = 0; k < kFlagCount; ++k) {
        captions[std::size_t(k)] =
            u("項目") + fullWidthDigits(k + 1) + (k % 3 == 0 ? u("送付済み") : QString());
    }
    return captions;
}

class YesToAll final : public platform::MessageBox {
public:
    platform::Answer show(const QString&, platform::Buttons, platform::Icon) override {
        return platform::Answer::Yes;
    }
};
class NoPrinter final : public platform::PrinterPageFactory {
public:
    std::unique_ptr<platform::PrinterPage> openPage(QString*) override { return nullptr; }
};
class KeepRunning final : public platform::ProgramEnd {
public:
    void endNow(int) override {}
};

struct Fixture {
    QTemporaryDir folder;
    QString dataFile = folder.filePath(DataFile::fileName());
    QString scratchFile = folder.filePath(QStringLiteral("scratch.DBF"));
    RecordTable table = fullTable();
    FlagCaptions captions = fullCaptions();
    QByteArray bytes;
    QString text;
    YesToAll messages;
    NoPrinter printers;
    KeepRunning programEnd;

    Fixture() {
        if (!DataFile::write(dataFile, table, captions).ok()) {
            qFatal("cannot write the benchmark's data file");
        }
        QFile file(dataFile);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
        text = platform::ShiftJis::decode(bytes).text;
    }
    std::unique_ptr<Form1> openWindow() {
        auto form = std::make_unique<Form1>(messages, printers, programEnd, dataFile);
        form->load();
        QCoreApplication::processEvents();
        return form;
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// glibc sorts the chunks of a freed table only when the next large block is asked for, which
// would put the cost of freeing one table into the reading of the next; a program reads once.
void settleHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
    state.counters["file_MB"] = double(fixture().bytes.size()) / 1e6;
}

void ReadFloor(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(fixture().dataFile);
        file.open(QIODevice::ReadOnly);
        const auto decoded = platform::ShiftJis::decode(file.readAll());
        benchmark::DoNotOptimize(decoded.text.size());
    }
    setCounters(state);
}

void Read(benchmark::State& state) {
    for (auto _ : state) {
        RecordTable table;
        FlagCaptions captions;
        const auto result = DataFile::read(fixture().dataFile, table, captions);
        if (!result.ok() || table.recordCount() != kRecordCapacity) {
            state.SkipWithError("read failed");
        }
        state.PauseTiming(); // freeing the table is not part of reading it
        table = RecordTable();
        settleHeap();
        state.ResumeTiming();
    }
    setCounters(state);
}

void WriteFloor(benchmark::State& state) {
    for (auto _ : state) {
        const auto encoded = platform::ShiftJis::encode(fixture().text);
        QSaveFile file(fixture().scratchFile);
        file.open(QIODevice::WriteOnly);
        file.write(encoded.bytes);
        if (!file.commit()) {
            state.SkipWithError("write failed");
        }
    }
    setCounters(state);
}

void Write(benchmark::State& state) {
    for (auto _ : state) {
        if (!DataFile::write(fixture().scratchFile, fixture().table, fixture().captions).ok()) {
            state.SkipWithError("write failed");
        }
    }
    setCounters(state);
}

// One move of the scroll bar: its Change event stores the screen (MHozon) and shows the new
// record (Hyouzi). `painted` also lets the window repaint before the next move.
void NavigationStep(benchmark::State& state, bool painted) {
    auto form = fixture().openWindow();
    QScrollBar* bar = form->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    int step = 0;
    for (auto _ : state) {
        bar->setValue(++step % 2 ? kRecordCapacity / 3 : 2 * kRecordCapacity / 3);
        if (painted) {
            QCoreApplication::processEvents();
        }
    }
}

// 削除 with the middle record shown. Between the measured deletes, 新規 tops the table up to 32767
// again and the bar goes back to the middle.
void DeleteInTheMiddle(benchmark::State& state) {
    auto form = fixture().openWindow();
    QScrollBar* bar = form->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    QPushButton* remove = form->findChild<QPushButton*>(QStringLiteral("Command1(2)"));
    QPushButton* add = form->findChild<QPushButton*>(QStringLiteral("Command1(3)"));
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(kRecordCapacity / 2);
        state.ResumeTiming();
        remove->click();
        state.PauseTiming();
        add->click();
        state.ResumeTiming();
    }
    if (form->userTable().recordCount() != kRecordCapacity) {
        state.SkipWithError("the table did not stay full");
    }
}

// Start-up with a full data file: the window is made and shown, the file read, the first record
// shown and painted.
void OpenFullFile(benchmark::State& state) {
    for (auto _ : state) {
        auto form = fixture().openWindow();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavigationStep, handler, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NavigationStep, painted, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeleteInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenFullFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

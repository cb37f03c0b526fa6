// Rostera with a full table: 32767 records of typical length and 54 captions. Each measurement
// stands beside its floor, measured in the same run and the same heap state:
// - reading the data file against reading its bytes and checking them as code page 932;
// - saving after one record was edited against writing the same bytes through the same replace
//   path (platform::replaceFile, which ends with fdatasync);
// - starting the real program with a full data file until the first record is shown, against
//   the same program with no data file (fresh processes; ROSTERA_QUIT_WHEN_IDLE ends them);
// - the memory of the full table above the empty program, against the file's size: the heap in
//   use (malloc's own count) with the window open on the full file, less the same with no file.
// The Google Benchmark runs give the detail; the summary at the end prints the ratios, from
// medians of rounds that take the measurements one after the other. 検索 and the CSV files are
// measured on the same table, as read from the data file.
#include "Form1.h"
#include "records/CsvExport.h"
#include "records/CsvImport.h"
#include "records/DataFile.h"
#include "records/RecordSearch.h"

#include "FileReplace.h"
#include "ShiftJis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
        r[Field::UserId] = QStringLiteral("U%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        r[Field::Reading] = u(surname.kana) + u(" ") + u(given.kana);
        r[Field::Name] = u(surname.kanji) + u("　") + u(given.kanji);
        r[Field::Phone] =
            QStringLiteral("0%1-%2-%3").arg(pick(90) + 10).arg(pick(9000) + 1000).arg(pick(9000) + 1000);
        r[Field::PostalCode] =
            QStringLiteral("%1-%2").arg(zip / 10000).arg(zip % 10000, 4, 10, QLatin1Char('0'));
        r[Field::Address1] = u(kCities[pick(std::size(kCities))]) + fullWidthDigits(pick(5) + 1) + u("－") +
                             fullWidthDigits(pick(30) + 1) + u("－") + fullWidthDigits(pick(20) + 1);
        r[Field::Address2] = u(kBuildings[pick(std::size(kBuildings))]);
        r[Field::Mail] = QStringLiteral("user%1@example.jp").arg(i);
        r[Field::Remark] = u(kComments[pick(std::size(kComments))]);
        r[Field::Other] = pick(4) == 0 ? u("シェアウェア送金済み（郵便振替）") : QString();
        r[Field::Barcode] = QStringLiteral("%1%2-%3").arg(zip).arg(pick(9) + 1).arg(pick(30) + 1);
        QString flags(kFlagCount, QLatin1Char('0'));
        for (int k = 0; k < 4; ++k) {
            flags[pick(kFlagCount)] = QLatin1Char('1');
        }
        r[Field::Flags] = flags;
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
    platform::Result<std::unique_ptr<platform::PrinterPage>> openPage() override {
        return platform::Result<std::unique_ptr<platform::PrinterPage>>::failure(
            QStringLiteral("no printer"));
    }
};
class KeepRunning final : public platform::ProgramEnd {
public:
    void endNow(int) override {}
};

struct Fixture {
    QTemporaryDir folder;
    QString fullFolder = folder.filePath(QStringLiteral("full"));
    QString emptyFolder = folder.filePath(QStringLiteral("empty"));
    QString dataFile = fullFolder + QStringLiteral("/") + DataFile::fileName();
    // The windows of this process work on copies: a window holds its data file's lock, and the
    // program started beside it would be refused.
    QString windowFolder = folder.filePath(QStringLiteral("window"));
    QString windowFile = windowFolder + QStringLiteral("/") + DataFile::fileName();
    QString heapFile = folder.filePath(QStringLiteral("heap/")) + DataFile::fileName();
    QString noFile = folder.filePath(QStringLiteral("window-empty/")) + DataFile::fileName();
    QString scratchFile = folder.filePath(QStringLiteral("scratch.DBF"));
    FlagCaptions captions = fullCaptions();
    QByteArray bytes;
    RecordTable table; // as read from the data file
    YesToAll messages;
    NoPrinter printers;
    KeepRunning programEnd;

    Fixture() {
        if (qEnvironmentVariableIsSet("ROSTERA_BENCH_KEEP")) {
            folder.setAutoRemove(false); // to run the program by hand on the same files
            std::fprintf(stderr, "data files under %s\n", qPrintable(folder.path()));
        }
        QDir().mkpath(fullFolder);
        QDir().mkpath(emptyFolder);
        QDir().mkpath(windowFolder);
        QDir().mkpath(QFileInfo(noFile).path());
        QDir().mkpath(QFileInfo(heapFile).path());
        if (!DataFile::write(dataFile, fullTable(), captions).ok()) {
            qFatal("cannot write the benchmark's data file");
        }
        if (!QFile::copy(dataFile, windowFile) || !QFile::copy(dataFile, heapFile)) {
            qFatal("cannot copy the benchmark's data file");
        }
        QFile file(dataFile);
        if (!file.open(QIODevice::ReadOnly)) {
            qFatal("cannot read the benchmark's data file");
        }
        bytes = file.readAll();
        FlagCaptions read;
        if (!DataFile::parse(bytes, dataFile, table, read).ok()) {
            qFatal("cannot read the benchmark's data file");
        }
    }
    std::unique_ptr<Form1> openWindow() {
        auto form = std::make_unique<Form1>(messages, printers, programEnd, windowFile);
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
// Every measurement of reading and its floor starts from a trimmed heap.
void settleHeap() {
    malloc_trim(0);
}

// The floor of reading: the file's bytes read at their size, as the reader reads them, and
// checked as code page 932. The bytes are given back, to be freed after the timing as the table is.
QByteArray readFloor() {
    QFile file(fixture().dataFile);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes.resize(file.size());
        if (file.read(bytes.data(), bytes.size()) != bytes.size() ||
            platform::ShiftJis::firstInvalid(bytes) >= 0) {
            qFatal("the floor cannot read the data file");
        }
    }
    return bytes;
}

bool readTable(RecordTable& table) {
    FlagCaptions captions;
    const auto result = DataFile::read(fixture().dataFile, table, captions);
    return result.ok() && table.recordCount() == kRecordCapacity;
}

// The floor of saving: the same bytes through the same replace path.
bool writeFloor() {
    return platform::replaceFile(fixture().scratchFile, fixture().bytes).ok();
}

// A save after editing one record of a table read from the file, as 保存 does it.
bool saveAfterOneEdit(RecordTable& table, int edit) {
    table.setField(edit % kRecordCapacity, Field::Remark, QStringLiteral("編集 %1").arg(edit));
    return DataFile::write(fixture().scratchFile, table, fixture().captions).ok();
}

// What malloc has handed out and not had back.
double heapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

// The heap that a window open on `dataFile` holds, the first record shown.
double windowHeapMb(const QString& dataFile) {
    settleHeap();
    const double before = heapInUseMb();
    Form1 form(fixture().messages, fixture().printers, fixture().programEnd, dataFile);
    if (!form.load()) {
        qFatal("the window did not open its data file");
    }
    QCoreApplication::processEvents();
    return heapInUseMb() - before;
}

// The real program in `folder` until it has shown the first record and is idle, in ms: until it
// says so on its standard output (ROSTERA_QUIT_WHEN_IDLE), its ending not counted.
double runProgram(const QString& folder) {
    const QByteArray program = qEnvironmentVariableIsSet("ROSTERA_BENCH_PROGRAM")
                                   ? qgetenv("ROSTERA_BENCH_PROGRAM")
                                   : QByteArray(ROSTERA_PROGRAM);
    const QByteArray cwd = QFile::encodeName(folder);
    // The child starts in `folder`: the shell's cd is not timed apart from the program's start,
    // so both runs pay it alike.
    const QByteArray script = "cd \"$1\" && exec \"$2\"";
    char* const argv[] = {const_cast<char*>("sh"),
                          const_cast<char*>("-c"),
                          const_cast<char*>(script.data()),
                          const_cast<char*>("sh"),
                          const_cast<char*>(cwd.data()),
                          const_cast<char*>(program.data()),
                          nullptr};
    std::vector<QByteArray> env = {"QT_QPA_PLATFORM=offscreen", "ROSTERA_QUIT_WHEN_IDLE=1"};
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("ROSTERA_QUIT_WHEN_IDLE=")) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (QByteArray& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        qFatal("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, envp.data()) != 0) {
        qFatal("cannot start %s", program.constData());
    }
    close(out[1]);
    char said[8];
    const bool idle = read(out[0], said, sizeof said) > 0;
    const qint64 elapsed = timer.nsecsElapsed();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !idle) {
        qFatal("%s did not end well", program.constData());
    }
    return double(elapsed) / 1e6;
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
    state.counters["file_MB"] = double(fixture().bytes.size()) / 1e6;
}

void ReadFloor(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes = readFloor();
        state.PauseTiming(); // freeing the bytes is not part of reading them
        bytes = QByteArray();
        settleHeap();
        state.ResumeTiming();
    }
    setCounters(state);
}

void Read(benchmark::State& state) {
    for (auto _ : state) {
        RecordTable table;
        if (!readTable(table)) {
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
        if (!writeFloor()) {
            state.SkipWithError("write failed");
        }
    }
    setCounters(state);
}

void SaveAfterOneEdit(benchmark::State& state) {
    RecordTable table;
    if (!readTable(table)) {
        state.SkipWithError("read failed");
    }
    int edit = 0;
    for (auto _ : state) {
        if (!saveAfterOneEdit(table, edit += 1009)) {
            state.SkipWithError("write failed");
        }
    }
    setCounters(state);
}

// Every record edited: each row is encoded, none copied.
void SaveAllEdited(benchmark::State& state) {
    const RecordTable table = fullTable();
    for (auto _ : state) {
        if (!DataFile::write(fixture().scratchFile, table, fixture().captions).ok()) {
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

void StartUp(benchmark::State& state, bool full) {
    for (auto _ : state) {
        state.SetIterationTime(runProgram(full ? fixture().fullFolder : fixture().emptyFolder) / 1e3);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timedMs(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The four ratios, each from medians of rounds that take a measurement and its floor one after
// the other.
void printRatios(int rounds) {
    std::vector<double> read, floorRead, save, floorWrite, full, empty, step, heapFull, heapEmpty;
    const QString& noFile = fixture().noFile;
    windowHeapMb(noFile); // the first window fills Qt's caches (fonts, styles) for good
    RecordTable edited;
    if (!readTable(edited)) {
        qFatal("cannot read the benchmark's data file");
    }
    auto form = fixture().openWindow();
    QScrollBar* bar = form->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    for (int round = 0; round < rounds; ++round) {
        settleHeap();
        {
            QByteArray bytes;
            floorRead.push_back(timedMs([&] { bytes = readFloor(); }));
        }
        settleHeap();
        {
            RecordTable table;
            read.push_back(timedMs([&] { benchmark::DoNotOptimize(readTable(table)); }));
        }
        settleHeap();
        floorWrite.push_back(timedMs([] { benchmark::DoNotOptimize(writeFloor()); }));
        save.push_back(timedMs([&] { benchmark::DoNotOptimize(saveAfterOneEdit(edited, round * 1009)); }));
        empty.push_back(runProgram(fixture().emptyFolder));
        full.push_back(runProgram(fixture().fullFolder));
        heapEmpty.push_back(windowHeapMb(noFile));
        heapFull.push_back(windowHeapMb(fixture().heapFile));
        step.push_back(
            timedMs([&] { bar->setValue(round % 2 ? kRecordCapacity / 3 : 2 * kRecordCapacity / 3); }));
    }
    const double fileMb = double(fixture().bytes.size()) / 1e6;
    const double tableMb = median(heapFull) - median(heapEmpty);
    std::printf("\nMedians of %d rounds, a full data file of %.2f MB:\n", rounds, fileMb);
    std::printf("  read        %7.1f ms  floor %7.1f ms  ratio %.2f (target <= 1.3)\n", median(read),
                median(floorRead), median(read) / median(floorRead));
    std::printf("  save        %7.1f ms  floor %7.1f ms  ratio %.2f (target <= 1.5), after one edit\n",
                median(save), median(floorWrite), median(save) / median(floorWrite));
    std::printf("  start-up    %7.1f ms  empty %7.1f ms  ratio %.2f (target <= 1.3)\n", median(full),
                median(empty), median(full) / median(empty));
    std::printf(
        "  memory      %7.1f MB  file  %7.1f MB  ratio %.2f (target <= 2), heap above the empty window\n",
        tableMb, fileMb, tableMb / fileMb);
    std::printf("  navigation  %7.3f ms  (target < 1)\n", median(step));
}

// 検索 through every record of the full table: the text is in none of them, so each of the 32767
// records is folded and searched, the case that takes longest.
void SearchEveryRecord(benchmark::State& state, int field) {
    const RecordSearch search(u("ほっかいどう旭川"), field);
    for (auto _ : state) {
        const auto match = search.next(fixture().table, 0);
        if (match) {
            state.SkipWithError("found a text that is not there");
        }
    }
    state.counters["records"] = double(fixture().table.recordCount());
}

// The same for a text that the last record holds: the search stops there.
void SearchUpToTheLastRecord(benchmark::State& state) {
    RecordTable table = fixture().table;
    table.setField(kRecordCapacity - 1, Field::Other, u("ﾎｯｶｲﾄﾞｳ旭川市"));
    const RecordSearch search(u("ほっかいどう旭川"));
    for (auto _ : state) {
        const auto match = search.next(table, 0);
        if (!match || match->record != kRecordCapacity - 1) {
            state.SkipWithError("missed the last record");
        }
    }
}

void CsvExportFull(benchmark::State& state, CsvEncoding encoding) {
    for (auto _ : state) {
        const auto bytes = exportCsv(fixture().table, fixture().captions, encoding);
        if (!bytes) {
            state.SkipWithError("export failed");
        }
    }
}

void CsvImportFull(benchmark::State& state, CsvEncoding encoding) {
    const auto bytes = exportCsv(fixture().table, fixture().captions, encoding);
    for (auto _ : state) {
        const auto imported = importCsv(bytes.value(), FlagCaptions{}, kRecordCapacity);
        if (!imported || imported->records.size() != std::size_t(kRecordCapacity)) {
            state.SkipWithError("import failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.value().size());
}

} // namespace

BENCHMARK_CAPTURE(SearchEveryRecord, all_fields, RecordSearch::kAllFields)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchEveryRecord, reading_only, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchUpToTheLastRecord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvExportFull, utf8, CsvEncoding::Utf8WithBom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvExportFull, shift_jis, CsvEncoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvImportFull, utf8, CsvEncoding::Utf8WithBom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvImportFull, shift_jis, CsvEncoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAfterOneEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAllEdited)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavigationStep, handler, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NavigationStep, painted, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeleteInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StartUp, empty, false)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, full, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
    // ROSTERA_BENCH_ROUNDS=0 leaves the summary out.
    const int rounds = qEnvironmentVariableIsSet("ROSTERA_BENCH_ROUNDS")
                           ? qEnvironmentVariableIntValue("ROSTERA_BENCH_ROUNDS")
                           : 21;
    if (rounds > 0) {
        printRatios(rounds);
    }
    return 0;
}

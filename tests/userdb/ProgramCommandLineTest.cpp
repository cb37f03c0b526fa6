// Both programs' command lines, read before any application object exists: without a display (an
// ssh session) a mistake is told in Japanese with exit status 2, as --help and --version answer.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts a program as a child process with no display to connect to, and compares its exit status
// and both output streams with a table of expectations. runWithoutDisplay does one run and hands
// back an Ended; the test loops over rows that name the program, its arguments and the expected
// results. No run depends on an earlier one, so the rows can stand in any order.
struct Ended {
    int status = -1;
    QString out, err;
};

Ended runWithoutDisplay(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited QT_QPA_PLATFORM, offscreen for instance, would let a Qt program start without a
    // display, so it goes along with the two display variables.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // The messages are expected in Japanese although this locale is not Japanese; both streams are
    // decoded as UTF-8 below.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not be started. ADD_FAILURE records the failure without
    // leaving the function, so a result is still returned; the second wait lets the killed process
    // end before its QProcess is destroyed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "did not end";
    }
    Ended run;
    // An exit code means something only after a normal exit; a crashed or killed run gives -1,
    // which no row expects.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(ProgramCommandLine, MistakesAreToldInJapaneseWithStatusTwoWithoutADisplay) {
    QTemporaryDir dir;
    const QString rostera = QStringLiteral(ROSTERA_PROGRAM);
    const QString quillet = QStringLiteral(QUILLET_PROGRAM);
    const QString missing = dir.filePath(QStringLiteral("ない"));
    const struct {
        QString program;
        QStringList arguments;
        int status;
        // A prefix, since the version and help texts go on after it.
        QString out; // the start of standard output
        QString err; // standard error, whole
    } cases[] = {
        {rostera,
         {QStringLiteral("--bogus")},
         2,
         {},
         QStringLiteral("Rostera: 「--bogus」というオプションはありません。\n「Rostera "
                        "--help」で使い方を表示します。\n")},
        {rostera,
         {missing},
         2,
         {},
         QStringLiteral("Rostera: フォルダ「") + missing +
             QStringLiteral("」がありません。\n「Rostera --help」で使い方を表示します。\n")},
        {rostera,
         {dir.path(), dir.path()},
         2,
         {},
         QStringLiteral("Rostera: 余分な引数「") + dir.path() +
             QStringLiteral("」があります。\n「Rostera --help」で使い方を表示します。\n")},
        // The toolkit's own options are not the program's mistakes.
        {rostera,
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")},
         2,
         {},
         QStringLiteral("Rostera: 「--bogus」というオプションはありません。\n「Rostera "
                        "--help」で使い方を表示します。\n")},
        {rostera,
         {QStringLiteral("--style=fusion"), QStringLiteral("--version")},
         0,
         QStringLiteral("Rostera "),
         {}},
        {rostera, {QStringLiteral("--help")}, 0, QStringLiteral("使い方: Rostera"), {}},
        {quillet,
         {QStringLiteral("--bogus")},
         2,
         {},
         QStringLiteral("Quillet: 「--bogus」というオプションはありません。\n「Quillet "
                        "--help」で使い方を表示します。\n")},
        {quillet,
         {QStringLiteral("surplus")},
         2,
         {},
         QStringLiteral(
             "Quillet: 余分な引数「surplus」があります。\n「Quillet --help」で使い方を表示します。\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Ended run = runWithoutDisplay(c.program, c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        EXPECT_EQ(run.err.toStdString(), c.err.toStdString());
    }
}

} // namespace

#include "PdfFilePage.h"
#include "PdfCompleteness.h"

#include "ReadFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// A PDF of a few pages as the label runs write it.
QByteArray drawnPdf(const QString& path) {
    platform::PdfFilePage page(path);
    page.setFullPage(210, 297);
    page.setFontName(QStringLiteral("ＭＳ ゴシック"));
    page.setFontSizePoints(11);
    for (int sheet = 0; sheet < 3; ++sheet) {
        if (sheet > 0) {
            page.newPage();
        }
        for (int line = 0; line < 20; ++line) {
            page.setCurrentX(10);
            page.setCurrentY(10 + 10 * line);
            page.printText(QStringLiteral("〒100-0013 東京都千代田区霞が関 %1").arg(line));
            page.drawBox(5, 5 + 10 * line, 80, 8);
        }
    }
    EXPECT_TRUE(page.endDocument().ok());
    return testsupport::readFile(path);
}

// A PDF is taken for whole only as its writer finished it: cut anywhere, or with a piece of it
// missing inside, it is not.
TEST(PdfFile, OnlyAWholeFileCountsAsComplete) {
    QTemporaryDir folder;
    const QByteArray pdf = drawnPdf(folder.filePath(QStringLiteral("labels.pdf")));
    ASSERT_GT(pdf.size(), 4096);
    EXPECT_TRUE(platform::isCompletePdf(pdf));
    EXPECT_TRUE(platform::isCompletePdf(pdf + "\r\n"));
    for (qsizetype cut = 0; cut < pdf.size(); cut += pdf.size() / 97 + 1) {
        EXPECT_FALSE(platform::isCompletePdf(pdf.left(cut))) << cut;
    }
    EXPECT_FALSE(platform::isCompletePdf(pdf.left(pdf.size() - 2)));
    for (const qsizetype at : {qsizetype(20), pdf.size() / 3, pdf.size() / 2}) {
        EXPECT_FALSE(platform::isCompletePdf(QByteArray(pdf).remove(at, 4096))) << at;
    }
    EXPECT_FALSE(platform::isCompletePdf(QByteArray()));
}

#ifndef _WIN32 // a process of this system that has ended, and init that never does
// The draft folders that a process killed while it wrote a PDF left in the temporary folder are
// removed by the next run; those of processes that still run stay.
TEST(PdfFile, DraftFoldersOfEndedProcessesAreRemoved) {
    QTemporaryDir temporary;
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString gone = QStringLiteral("Rostera-pdf-%1-aB3dE6").arg(endedPid);
    const QString running = QStringLiteral("Rostera-pdf-1-xY9zW2"); // init runs as long as the machine
    const QString other = QStringLiteral("Rostera-pdfs");           // not one of them
    for (const QString& name : {gone, running, other}) {
        ASSERT_TRUE(QDir(temporary.path()).mkpath(name + QStringLiteral("/sub")));
        QFile draft(QDir(temporary.path()).filePath(name + QStringLiteral("/labels.pdf")));
        ASSERT_TRUE(draft.open(QIODevice::WriteOnly));
        draft.write("%PDF-1.4 cut");
    }
    {
        QTemporaryDir out;
        drawnPdf(out.filePath(QStringLiteral("labels.pdf")));
    }
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{running, other}));
    if (previous.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", previous);
    }
}

// The draft folders in `folder`: whatever else the test process or its libraries put into the
// temporary folder (the sanitizer build on two cores left something there) is not the PDF's to
// clean up.
QStringList draftFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("Rostera-pdf-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Runs killed while they write a PDF, again and again: the drafts they leave are gone once the
// next PDF is made, and the PDF in place is always a whole one.
TEST(PdfFile, RunsKilledWhileTheyWriteLeaveNothingOnceTheNextRunIsMade) {
    QTemporaryDir temporary;
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("labels.pdf"));
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    int leftBehind = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                drawnPdf(target);
            }
        }
        ::usleep(useconds_t(20000 + 7000 * round));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        leftBehind += !draftFolders(temporary.path()).isEmpty();
        if (QFileInfo::exists(target)) {
            EXPECT_TRUE(platform::isCompletePdf(testsupport::readFile(target)));
        }
        drawnPdf(out.filePath(QStringLiteral("next.pdf")));
        EXPECT_EQ(draftFolders(temporary.path()), QStringList());
    }
    std::printf("PDF runs killed: %d of 10 left a draft folder, all removed\n", leftBehind);
    if (previous.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", previous);
    }
}
#endif

} // namespace

// Form1's ways in for registrations: 「登録用紙を読み込む」 (files, several at once), 「登録用紙を
// 貼り付け」 (the clipboard's text) and files dropped on the window. The forms are read and made
// into records in the core; the review shows them, and only 追加 changes the table.
#include "Form1.h"

#include "AddressAssist.h"
#include "RegistrationReview.h"
#include "records/RegistrationImport.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSignalBlocker>

namespace userdb {

namespace {

QStringList droppedFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths << url.toLocalFile();
            }
        }
    }
    return paths;
}

} // namespace

void Form1::addRegistrationReading(QMenu* file) {
    file->addSeparator();
    QAction* read = file->addAction(QStringLiteral("登録用紙を読み込む(&R)…"), this,
                                    qOverload<>(&Form1::readRegistrationFiles));
    read->setObjectName(QStringLiteral("actionReadRegistrations"));
}

void Form1::addRegistrationPaste(QMenu* edit) {
    edit->addSeparator();
    // G, as users were told; レコードへ移動 keeps Ctrl+G and takes M (移動) for its access key.
    QAction* paste =
        edit->addAction(QStringLiteral("登録用紙を貼り付け(&G)"), this, &Form1::pasteRegistration);
    paste->setObjectName(QStringLiteral("actionPasteRegistration"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
}

void Form1::readRegistrationFiles() {
    const auto chosen =
        files().filesToOpen(QStringLiteral("登録用紙を読み込む"), QFileInfo(m_dataFilePath).absolutePath(),
                            {QStringLiteral("登録用紙とメール (*.txt *.eml *.mbox *.mbx *.msg)"),
                             QStringLiteral("すべてのファイル (*)")});
    if (chosen) {
        readRegistrationFiles(*chosen);
    }
}

void Form1::readRegistrationFiles(const QStringList& paths) {
    // A mailbox of a thousand mails takes a moment: shown only when it takes longer than that.
    QProgressDialog progress(QStringLiteral("登録用紙を読み込んでいます…"), QStringLiteral("キャンセル"), 0,
                             1000, this);
    progress.setObjectName(QStringLiteral("registrationProgress"));
    progress.setWindowTitle(QStringLiteral("登録用紙を読み込む"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    const std::vector<RegistrationSource> sources =
        userdb::readRegistrationFiles(paths, [&progress](qint64 done, qint64 total) {
            const int permille = total > 0 ? int(done * 1000 / total) : 0;
            if (permille != progress.value()) {
                progress.setValue(permille); // a modal progress dialog handles its Cancel here
            }
            return !progress.wasCanceled();
        });
    const bool cancelled = progress.wasCanceled();
    progress.close();
    if (!cancelled) {
        reviewRegistrations(sources);
    }
}

void Form1::pasteRegistration() {
    const QString text = QApplication::clipboard()->text();
    reviewRegistrations({sourceOfText(QStringLiteral("クリップボード"), text)});
}

void Form1::reviewRegistrations(const std::vector<RegistrationSource>& sources) {
    if (sources.empty()) {
        return;
    }
    MHozon(); // the record on screen is compared and updated as it stands
    const FlagCaptions captions = flagCaptions();
    PostalDictionary& dictionary = m_addressAssist->dictionary();
    std::vector<Registration> registrations =
        readRegistrations(sources, {UserTable, captions, dictionary, QDate::currentDate()});
    RegistrationReview review(registrations, UserTable, captions, dictionary, m_messages, this);
    if (review.exec() != QDialog::Accepted) {
        return;
    }
    const platform::Result<RegistrationsTaken> taken = takeRegistrations(registrations, UserTable);
    if (!taken) {
        m_messages.show(taken.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    if (taken->firstAdded) {
        showTakenRecord(*taken->firstAdded);
    }
    m_messages.show(summaryOf(*taken), platform::Buttons::Ok, platform::Icon::Information);
}

// The screen was stored before the table changed, so the record is shown without storing the
// screen over it, as a move of the scroll bar would.
void Form1::showTakenRecord(int record) {
    {
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setMaximum(UserTable.recordCount() - 1);
        HScroll1->setValue(record);
    }
    CurrentRecord = record;
    showCounter();
    Hyouzi();
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty() || event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void Form1::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedFiles(event->mimeData());
    event->acceptProposedAction();
    // After the drop has ended: the drag source waits for it, and the review is modal.
    if (!paths.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, paths] { readRegistrationFiles(paths); }, Qt::QueuedConnection);
    } else if (event->mimeData()->hasText()) {
        const QString text = event->mimeData()->text();
        QMetaObject::invokeMethod(
            this,
            [this, text] { reviewRegistrations({sourceOfText(QStringLiteral("ドロップした文字列"), text)}); },
            Qt::QueuedConnection);
    }
}

} // namespace userdb

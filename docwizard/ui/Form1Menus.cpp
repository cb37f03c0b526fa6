// Form1's menu bar: the answer sets of several titles, the preview, the end and the about box.
// The wizard itself never needs them; a user who never opens the menu sees the wizard as it was.
#include "Form1.h"

#include "FolderList.h"
#include "PreviewDialog.h"
#include "TitleDialog.h"

#include "DocumentPreview.h"
#include "TitleSets.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>

namespace docwizard {

// Each entry is connected straight to a member of this window, so choosing a command is a plain
// call with no dispatch in between. Only the previous-step action is kept in a member, because
// stepShown() has to switch it on and off later; the others stay enabled at every step.
void Form1::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* saveAs = file->addAction(QStringLiteral("別名で保存(&A)…"), this, &Form1::saveTitleAs);
    saveAs->setObjectName(QStringLiteral("actionSaveAs"));
    QAction* open = file->addAction(QStringLiteral("開く(&O)…"), this, &Form1::openTitle);
    open->setObjectName(QStringLiteral("actionOpen"));
    QAction* remove = file->addAction(QStringLiteral("削除(&D)…"), this, &Form1::deleteTitle);
    remove->setObjectName(QStringLiteral("actionDelete"));
    file->addSeparator();
    QAction* facts = file->addAction(QStringLiteral("追加の情報(&I)…"), this, &Form1::editFacts);
    facts->setObjectName(QStringLiteral("actionFacts"));
    QAction* preview = file->addAction(QStringLiteral("プレビュー(&P)"), this, &Form1::showPreview);
    preview->setObjectName(QStringLiteral("actionPreview"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    // Quitting goes through QWidget::close, so it takes the same path as the window's own close
    // button, close event included.
    QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("actionQuit"));

    QMenu* go = menuBar()->addMenu(QStringLiteral("移動(&G)"));
    go->setObjectName(QStringLiteral("menuGo"));
    m_previousAction = go->addAction(QStringLiteral("前のステップ(&B)"), this, &Form1::goToPreviousStep);
    m_previousAction->setObjectName(QStringLiteral("actionPreviousStep"));
    m_previousAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* jump = go->addAction(QStringLiteral("ステップへ移動(&S)…"), this, &Form1::chooseStep);
    jump->setObjectName(QStringLiteral("actionGoToStep"));
    jump->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* about = help->addAction(QStringLiteral("Quilletについて(&A)"), this, &Form1::showAbout);
    about->setObjectName(QStringLiteral("actionAbout"));
    // This has to come after m_previousAction is set: it gives the new action its first state,
    // which would otherwise be enabled even at step 0.
    stepShown();
}

// The null check allows a call before createMenus() has built the action; such a call does
// nothing, and createMenus() catches up with its own call at the end.
void Form1::stepShown() {
    // Step 0 has none before it; the preview shows from any step what the last OK would write.
    if (m_previousAction) {
        // goToPreviousStep() asks the run the same question again, so the disabled entry is a hint
        // to the user and not the only guard.
        m_previousAction->setEnabled(m_run.previousStep().has_value());
    }
}

// Stores the current answers under a title picked in the dialog. TitleSets is given only the store
// and the title, so text typed at the step on screen and not yet passed with OK is not handed over
// here. The wizard stays at its step however this ends.
void Form1::saveTitleAs() {
    TitleSets sets(m_settings);
    TitleDialog dialog(TitleDialog::Purpose::SaveAs, sets.titles(), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString title = dialog.title();
    // The question is asked only when the title is already taken. Any reply but Yes leaves before
    // saveCurrentAs(), so the existing set is not replaced.
    if (sets.exists(title) &&
        m_messages.showWith(QStringLiteral("「%1」の答えは既にあります。置き換えますか?").arg(title),
                            platform::Buttons::YesNo, platform::Icon::Question,
                            {platform::Answer::No}) != platform::Answer::Yes) {
        return;
    }
    // A successful save is silent; a failed one shows the message carried by the result.
    if (const platform::Result<> saved = sets.saveCurrentAs(title); !saved) {
        m_messages.show(saved.message(), platform::Buttons::Ok, platform::Icon::Critical);
    }
}

// Replaces the current answers with those of a stored title and starts the wizard again. Each
// early return, from the empty list to a failed open, comes before restartWizard(), so the run on
// screen then goes on as it was.
void Form1::openTitle() {
    TitleSets sets(m_settings);
    const QStringList titles = sets.titles();
    // Tested before the dialog is built, since with no titles there would be nothing to choose in
    // it.
    if (titles.isEmpty()) {
        m_messages.show(
            QStringLiteral("保存したタイトルはありません。\r［別名で保存］で現在の答えを保存できます。"),
            platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    TitleDialog dialog(TitleDialog::Purpose::Open, titles, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString title = dialog.title();
    // Read once and passed to both differsFromCurrent() and open(), so that the question is
    // decided for the same choice that is then carried out.
    const bool withAuthor = dialog.withAuthor();
    // The current answers are lost unless saved as a title; the wizard restarts either way.
    // いいえ by default: Enter pressed out of habit keeps the current answers.
    if (sets.differsFromCurrent(title, withAuthor) &&
        m_messages.showWith(QStringLiteral("現在の答えを「%1」の答えで置き換えますか?\r"
                                           "別名で保存していない現在の答えはなくなります。")
                                .arg(title),
                            platform::Buttons::YesNo, platform::Icon::Question,
                            {platform::Answer::No}) != platform::Answer::Yes) {
        return;
    }
    // On failure the message is shown and the restart skipped, so the wizard keeps its step and
    // the answers it holds in memory.
    if (const platform::Result<> opened = sets.open(title, withAuthor); !opened) {
        m_messages.show(opened.message(), platform::Buttons::Ok, platform::Icon::Critical);
        return;
    }
    // m_run still holds the answers passed before the set was opened; without the restart the
    // window would go on with those instead of the opened ones.
    restartWizard();
}

// Removes one stored title. The run on screen is not touched, so no restart follows, unlike in
// openTitle().
void Form1::deleteTitle() {
    TitleSets sets(m_settings);
    const QStringList titles = sets.titles();
    if (titles.isEmpty()) {
        m_messages.show(QStringLiteral("保存したタイトルはありません。"), platform::Buttons::Ok,
                        platform::Icon::Information);
        return;
    }
    TitleDialog dialog(TitleDialog::Purpose::Delete, titles, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString title = dialog.title();
    // Deleting is confirmed every time, with no comparison first as in openTitle(). The question
    // names the title, and any reply but Yes keeps the set.
    if (m_messages.showWith(QStringLiteral("「%1」の答えを削除しますか?").arg(title),
                            platform::Buttons::YesNo, platform::Icon::Question,
                            {platform::Answer::No}) != platform::Answer::Yes) {
        return;
    }
    if (const platform::Result<> removed = sets.remove(title); !removed) {
        m_messages.show(removed.message(), platform::Buttons::Ok, platform::Icon::Critical);
    }
}

// The preview is built once, before the dialog opens, from answersToWrite() and the folder now
// chosen in Dir1, written with the system's own separators. The dialog is modal, so neither can be
// changed in the window while it is up.
void Form1::showPreview() {
    PreviewDialog dialog(previewDocuments(answersToWrite(), QDir::toNativeSeparators(Dir1->path())), this);
    // A place comes back only when the user asked to go there; closing the preview rejects the
    // dialog and the wizard stays put. The place is a step number or kFactsPage, which showPlace()
    // tells apart: 5 goes to step 5, kFactsPage opens the facts dialog.
    if (dialog.exec() == QDialog::Accepted && dialog.chosenPlace()) {
        showPlace(*dialog.chosenPlace());
    }
}

// The version is taken from the application object, so it is not repeated in this text.
void Form1::showAbout() {
    m_messages.show(QStringLiteral("Quillet %1\r配布するソフトウェアの説明書を作るウィザード")
                        .arg(QCoreApplication::applicationVersion()),
                    platform::Buttons::Ok, platform::Icon::Information);
}

} // namespace docwizard

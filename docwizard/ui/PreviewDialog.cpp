/*
 * Shows the documents as they would be written, one per tab, with unwritable characters in red and
 * leftover placeholders in yellow. Below the tabs come up to three lists, each left out when it
 * would be empty: the problems in words, the answers to mend, and the placeholders. The helpers
 * turn a Preview into views and texts, and the constructor puts them together. Choosing an answer
 * to mend records its place and accepts the dialog, for the caller to read after exec(); closing
 * rejects it and records nothing.
 */
#include "PreviewDialog.h"

#include "JapaneseFont.h"
#include "ShiftJis.h"
#include "SpokenNames.h"

#include "WizardRun.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace docwizard {

namespace {

// Builds one read-only tab. The text must be set before any marking, since setPlainText() replaces
// the content along with its formats and cursor positions.
QPlainTextEdit* documentView(const DocumentPreview& document, QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(document.fileName);
    view->setAccessibleName(document.fileName);
    view->setAccessibleDescription(QStringLiteral("OK で書き込む文書"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The documents are laid out for a fixed-pitch font, as a text editor shows them.
    view->setFont(platform::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 10.5));
    // The view counts a line break as one character, while the indexes in DocumentPreview count CR
    // LF as two. The copy is changed for the screen and document.text is kept for converting the
    // indexes.
    QString shown = document.text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    view->setPlainText(shown);
    QList<QTextEdit::ExtraSelection> marks;
    for (const UnmappableCharacter& c : document.unmappable) {
        // For example, in "ab", CR LF, "cd" the c has index 4; one CR LF stands before it, so its
        // position on screen is 3.
        QTextEdit::ExtraSelection mark;
        // Each CR LF before the character is one line break on screen.
        const int at = int(c.index - document.text.first(c.index).count(QLatin1String("\r\n")));
        mark.cursor = QTextCursor(view->document());
        mark.cursor.setPosition(at);
        // Cursor positions count UTF-16 units, and a character above 0xFFFF takes two of them;
        // marking one would select half of a surrogate pair.
        mark.cursor.setPosition(at + (c.codePoint > 0xFFFF ? 2 : 1), QTextCursor::KeepAnchor);
        mark.format.setBackground(Qt::red);
        mark.format.setForeground(Qt::white);
        marks << mark;
    }
    // Set once, after the loop, because each call replaces the whole list of selections.
    view->setExtraSelections(marks);
    // The placeholders in the text's own format, so that they stay apart from the red marks.
    QTextCharFormat left;
    left.setBackground(QColor(255, 230, 120));
    for (const LeftPlaceholder& p : document.placeholders) {
        const int at = int(p.index - document.text.first(p.index).count(QLatin1String("\r\n")));
        QTextCursor cursor(view->document());
        cursor.setPosition(at);
        cursor.setPosition(at + int(p.text.size()), QTextCursor::KeepAnchor);
        // Merging changes the background alone and keeps the rest of the format. Read-only stops
        // the user's typing, not edits made through a cursor.
        cursor.mergeCharFormat(left);
    }
    return view;
}

// A document in a script code page 932 lacks would list every character; the first ones tell.
constexpr qsizetype kListed = 200;

// Gives one line for each unwritable character, then the count of those not listed, then the
// reason for a refusal. The result is empty when there is nothing to report, which the constructor
// takes as a sign to leave the list out.
QString problemsText(const Preview& preview) {
    QStringList lines;
    qsizetype unlisted = 0;
    for (const DocumentPreview& document : preview.documents) {
        for (const UnmappableCharacter& c : document.unmappable) {
            // The limit is shared by all documents. The loop goes on past it only to count: 205
            // characters give 200 lines and a last one saying 5 more.
            if (lines.size() >= kListed) {
                ++unlisted;
                continue;
            }
            QString line = QStringLiteral("%1 %2行目 %3文字目: %4 はシフトJISで書けない文字です。")
                               .arg(document.fileName)
                               .arg(c.line)
                               .arg(c.column + 1)
                               .arg(platform::ShiftJis::describe(c.codePoint));
            if (c.place) {
                line += QStringLiteral("（%1の答え）").arg(placeName(*c.place));
            }
            lines << line;
        }
    }
    if (unlisted > 0) {
        lines << QStringLiteral("ほかに %1 か所あります。").arg(unlisted);
    }
    // Added after the limit has been applied, so a long list of characters cannot push the refusal
    // out.
    if (!preview.refusal.isEmpty()) {
        lines << QStringLiteral("このままOKを押しても書き込みません: %1").arg(preview.refusal);
    }
    return lines.join(u'\n');
}

// Each place that holds a character to mend, once, in the order the documents show them.
std::vector<std::pair<int, QString>> placesToMend(const Preview& preview) {
    // A vector searched in order, not a map, because a map would sort by place and lose the order
    // in which the documents show them.
    std::vector<std::pair<int, QString>> places;
    for (const DocumentPreview& document : preview.documents) {
        for (const UnmappableCharacter& c : document.unmappable) {
            // Without a place there is no answer to send the user to; such a character appears
            // only in the list of problems.
            if (!c.place) {
                continue;
            }
            const QString character = platform::ShiftJis::describe(c.codePoint);
            auto found = std::find_if(places.begin(), places.end(),
                                      [&](const auto& p) { return p.first == *c.place; });
            if (found == places.end()) {
                places.emplace_back(*c.place, character);
            } else if (!found->second.contains(character)) {
                // A place met again gains only characters it does not have yet: A, B, A at one
                // place become "A、B".
                found->second += QStringLiteral("、") + character;
            }
        }
    }
    return places;
}

// Unlike the list of problems this one has no limit; each leftover gets a line. The column is
// raised by one to count from 1 for the reader.
QString placeholdersText(const Preview& preview) {
    QStringList lines;
    for (const DocumentPreview& document : preview.documents) {
        for (const LeftPlaceholder& p : document.placeholders) {
            lines << QStringLiteral("%1 %2行目 %3文字目: "
                                    "「%4」が残っています（［ファイル］→［追加の情報］で埋まります）。")
                         .arg(document.fileName)
                         .arg(p.line)
                         .arg(p.column + 1)
                         .arg(p.text);
        }
    }
    return lines.join(u'\n');
}

// The height is held to about five lines so that the tabs keep most of the window; longer text
// scrolls.
QPlainTextEdit* listBox(const QString& text, const QString& name, QWidget* parent) {
    auto* list = new QPlainTextEdit(text, parent);
    list->setObjectName(name);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMaximumHeight(list->fontMetrics().lineSpacing() * 5);
    return list;
}

} // namespace

PreviewDialog::PreviewDialog(const Preview& preview, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("プレビュー"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (const DocumentPreview& document : preview.documents) {
        tabs->addTab(documentView(document, tabs), document.fileName);
    }
    // The stretch of 1 gives the tabs the extra height when the dialog is enlarged.
    layout->addWidget(tabs, 1);
    const QString problems = problemsText(preview);
    if (!problems.isEmpty()) {
        QPlainTextEdit* list = listBox(problems, QStringLiteral("problems"), this);
        list->setAccessibleName(QStringLiteral("シフトJISで書けない文字"));
        layout->addWidget(list);
    }
    const std::vector<std::pair<int, QString>> places = placesToMend(preview);
    if (!places.empty()) {
        auto* label = new QLabel(QStringLiteral("直す答え(&M):"), this);
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("places"));
        for (const auto& [place, characters] : places) {
            auto* item = new QListWidgetItem(placeName(place) + QStringLiteral(": ") + characters, list);
            // The row carries its place as data, so the choice does not depend on the row's
            // position or caption.
            item->setData(Qt::UserRole, place);
        }
        // With a row current from the start, the button works without a click in the list first.
        list->setCurrentRow(0);
        list->setMaximumHeight(list->fontMetrics().lineSpacing() * 4);
        label->setBuddy(list);
        list->setAccessibleName(platform::spokenCaption(label->text())); // a list takes none from its buddy
        auto* go = new QPushButton(QStringLiteral("そのステップへ(&G)"), this);
        go->setObjectName(QStringLiteral("goToPlace"));
        // Shared by the button and by activating a row. The place is stored before accept() ends
        // exec(), so the caller finds it there; with no current row nothing happens and the dialog
        // stays open.
        const auto goThere = [this, list] {
            if (const QListWidgetItem* item = list->currentItem()) {
                m_chosen = item->data(Qt::UserRole).toInt();
                accept();
            }
        };
        connect(go, &QPushButton::clicked, this, goThere);
        connect(list, &QListWidget::itemActivated, this, goThere);
        auto* row = new QHBoxLayout;
        row->addWidget(list, 1);
        row->addWidget(go, 0, Qt::AlignTop);
        layout->addWidget(label);
        layout->addLayout(row);
    }
    if (const QString left = placeholdersText(preview); !left.isEmpty()) {
        QPlainTextEdit* list = listBox(left, QStringLiteral("placeholders"), this);
        list->setAccessibleName(QStringLiteral("残っている差し込み"));
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes closing end the dialog as rejected, which showPreview() takes as
    // staying at the current step.
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 540);
}

} // namespace docwizard

#include "PreviewDialog.h"

#include "JapaneseFont.h"
#include "ShiftJis.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace docwizard {

namespace {

QPlainTextEdit* documentView(const DocumentPreview& document, QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(document.fileName);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The documents are laid out for a fixed-pitch font, as a text editor shows them.
    view->setFont(platform::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 10.5));
    QString shown = document.text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    view->setPlainText(shown);
    QList<QTextEdit::ExtraSelection> marks;
    for (const UnmappableCharacter& c : document.unmappable) {
        QTextEdit::ExtraSelection mark;
        // Each CR LF before the character is one line break on screen.
        const int at = int(c.index - document.text.first(c.index).count(QLatin1String("\r\n")));
        mark.cursor = QTextCursor(view->document());
        mark.cursor.setPosition(at);
        mark.cursor.setPosition(at + (c.codePoint > 0xFFFF ? 2 : 1), QTextCursor::KeepAnchor);
        mark.format.setBackground(Qt::red);
        mark.format.setForeground(Qt::white);
        marks << mark;
    }
    view->setExtraSelections(marks);
    return view;
}

// A document in a script code page 932 lacks would list every character; the first ones tell.
constexpr qsizetype kListed = 200;

QString problemsText(const Preview& preview) {
    QStringList lines;
    qsizetype unlisted = 0;
    for (const DocumentPreview& document : preview.documents) {
        for (const UnmappableCharacter& c : document.unmappable) {
            if (lines.size() >= kListed) {
                ++unlisted;
                continue;
            }
            lines << QStringLiteral("%1 %2行目 %3文字目: %4 はシフトJISで書けない文字です。")
                         .arg(document.fileName)
                         .arg(c.line)
                         .arg(c.column + 1)
                         .arg(platform::ShiftJis::describe(c.codePoint));
        }
    }
    if (unlisted > 0) {
        lines << QStringLiteral("ほかに %1 か所あります。").arg(unlisted);
    }
    if (!preview.refusal.isEmpty()) {
        lines << QStringLiteral("このままOKを押しても書き込みません: %1").arg(preview.refusal);
    }
    return lines.join(u'\n');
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
    layout->addWidget(tabs, 1);
    const QString problems = problemsText(preview);
    if (!problems.isEmpty()) {
        auto* list = new QPlainTextEdit(problems, this);
        list->setObjectName(QStringLiteral("problems"));
        list->setReadOnly(true);
        list->setMaximumHeight(list->fontMetrics().lineSpacing() * 5);
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 540);
}

} // namespace docwizard

/*
 * Builds the dialog for the additional facts from a table of boxes and reads them back as typed.
 * The Box values index the table, the initial values and m_boxes alike, which ties each fact to
 * its line edit. The archive box has two extras: a button that fills it from a file dialog, and a
 * line below that follows its text and tells the file's size.
 */
#include "FactsDialog.h"

#include "OkCancelButtons.h"

#include "SpokenNames.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace docwizard {

namespace {

// The order must match kBoxes, the values array in the constructor and m_boxes; moving an entry in
// one of them alone would put a fact in the wrong box.
enum Box { Version, MailAddress, HomepageUrl, Description, IconFile, ArchiveFile };

// The object name, the label with its Alt key letter after the ampersand, and the placeholder
// shown while the box is empty.
struct FactBox {
    const char16_t* name;
    const char16_t* caption;
    const char16_t* hint;
};
const std::array<FactBox, 6> kBoxes = {{
    {u"version", u"バージョン(&V):", u"例: 1.02"},
    {u"mailAddress", u"作者のメールアドレス(&M):", u"例: author@example.jp"},
    {u"homepageUrl", u"ホームページのURL(&U):", u"例: https://example.jp/soft/"},
    {u"description", u"一行の説明(&D):", u"ホームページの「説明」に入ります"},
    {u"iconFile", u"アイコンのファイル名(&C):", u"例: soft.gif"},
    {u"archiveFile", u"配布ファイル(&A):", u"保存先のフォルダにあるときはファイル名だけ"},
}};

} // namespace

// The folder is copied, but `files` is kept by reference and must outlive the dialog.
FactsDialog::FactsDialog(const AdditionalFacts& facts, const QString& folder, platform::FileDialog& files,
                         QWidget* parent)
    : QDialog(parent), m_folder(folder), m_files(files) {
    setObjectName(QStringLiteral("FactsDialog"));
    setWindowTitle(QStringLiteral("追加の情報"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("どれも省略できます。書いたものは文書の「*****」の所と、"
                                            "ReadMe とホームページの行になります。"),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    const std::array<const QString*, 6> values = {&facts.version,     &facts.mailAddress, &facts.homepageUrl,
                                                  &facts.description, &facts.iconFile,    &facts.archiveFile};
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        auto* box = new QLineEdit(*values[i], this);
        box->setObjectName(QString::fromUtf16(kBoxes[i].name));
        box->setPlaceholderText(QString::fromUtf16(kBoxes[i].hint));
        box->setMaxLength(std::numeric_limits<int>::max());
        m_boxes[i] = box;
        auto* label = new QLabel(QString::fromUtf16(kBoxes[i].caption), this);
        // The buddy makes the label's Alt key focus the box, and nameFromBuddyLabels() below
        // relies on the same tie, so it runs after the rows exist.
        label->setBuddy(box);
        if (i == ArchiveFile) {
            auto* row = new QHBoxLayout;
            row->addWidget(box, 1);
            auto* browse = new QPushButton(QStringLiteral("参照(&R)…"), this);
            browse->setObjectName(QStringLiteral("browseArchive"));
            connect(browse, &QPushButton::clicked, this, &FactsDialog::browseArchive);
            row->addWidget(browse);
            form->addRow(label, row);
        } else {
            form->addRow(label, box);
        }
    }
    m_archiveSize = new QLabel(this);
    m_archiveSize->setObjectName(QStringLiteral("archiveSize"));
    form->addRow(QString(), m_archiveSize);
    connect(m_boxes[ArchiveFile], &QLineEdit::textChanged, this, &FactsDialog::showArchiveSize);
    // The archive box got its text before the signal was connected, so the size line is filled
    // once by hand.
    showArchiveSize();
    layout->addLayout(form);

    addOkCancelButtons(this, layout);
    platform::nameFromBuddyLabels(this);
    resize(520, sizeHint().height());
}

// Reads the boxes whatever button closed the dialog, so the caller must check the dialog's result
// before using the facts.
AdditionalFacts FactsDialog::facts() const {
    AdditionalFacts facts;
    facts.version = m_boxes[Version]->text();
    facts.mailAddress = m_boxes[MailAddress]->text();
    facts.homepageUrl = m_boxes[HomepageUrl]->text();
    facts.description = m_boxes[Description]->text();
    facts.iconFile = m_boxes[IconFile]->text();
    facts.archiveFile = m_boxes[ArchiveFile]->text();
    return facts;
}

void FactsDialog::browseArchive() {
    const QString current = m_boxes[ArchiveFile]->text();
    // An empty box starts in the destination folder, a filled one at the archive it names.
    const QString start = current.isEmpty() ? m_folder : archivePath(current, m_folder);
    const std::optional<platform::ChosenFile> chosen = m_files.fileToOpen(
        QStringLiteral("配布ファイル"), start,
        {QStringLiteral("書庫 (*.lzh *.zip *.7z *.cab *.exe)"), QStringLiteral("すべて (*)")});
    // Cancelling gives no file and leaves the box as it was.
    if (chosen) {
        // A changed text emits textChanged, which updates the size line, so no call is needed
        // here.
        m_boxes[ArchiveFile]->setText(archiveFileChoice(chosen->path, m_folder));
    }
}

void FactsDialog::showArchiveSize() {
    const QString archive = m_boxes[ArchiveFile]->text();
    // No archive is a normal case, as the facts are optional: the line goes blank instead of
    // reporting a missing file.
    if (archive.isEmpty()) {
        m_archiveSize->setText(QString());
        return;
    }
    // Told now for the destination shown; the documents measure it again when they are written.
    const std::optional<qint64> bytes = archiveBytes(archive, m_folder);
    // The test is whether a size was given, not its value, so a size of 0 would still be shown as
    // bytes.
    m_archiveSize->setText(
        bytes ? QStringLiteral("今の保存先では %1 バイト").arg(withThousandsSeparators(*bytes))
              : QStringLiteral("今の保存先にはこのファイルがありません"));
}

} // namespace docwizard

#include "Form1.h"

#include "AddressAssist.h"
#include "RecordScrollBar.h"
#include "SheetPrintDialog.h"
#include "labels/LabelPrinter.h"
#include "records/DataFile.h"
#include "records/DataFileBackups.h"

#include "DesignedWindow.h"
#include "InputMode.h"
#include "JapaneseFont.h"
#include "KeyboardHabits.h"
#include "QtFileDialog.h"
#include "SettingsStore.h"
#include "SpokenNames.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <limits>

namespace userdb {

namespace {

using platform::indexedName;
using platform::placeInTwips;
using platform::Twips;

// A line edit cuts its text at 32767 characters unless told otherwise; a field or caption read
// from the file would lose its end on being shown and stored again.
void removeLengthLimit(QLineEdit* edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
}

QFont msPGothic(double points) {
    return platform::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), points);
}

FlagCaptions captionsOf(const std::array<QLineEdit*, kFlagCount>& boxes) {
    FlagCaptions captions;
    for (int k = 0; k < kFlagCount; ++k) {
        captions[std::size_t(k)] = boxes[std::size_t(k)]->text();
    }
    return captions;
}

constexpr Twips kClient{375, 630, 8970, 6930};

constexpr platform::InputMode kFieldInputModes[kScreenFieldCount] = {
    platform::InputMode::HalfWidthAlphanumeric, // user ID
    platform::InputMode::HalfWidthKatakana,     // reading of the name
    platform::InputMode::Hiragana,              // name
    platform::InputMode::HalfWidthAlphanumeric, // telephone
    platform::InputMode::FullWidthAlphanumeric, // postal code
    platform::InputMode::Hiragana,              // address 1
    platform::InputMode::Hiragana,              // address 2
    platform::InputMode::HalfWidthAlphanumeric, // e-mail
    platform::InputMode::Hiragana,              // comment
    platform::InputMode::Hiragana,              // other notes
    platform::InputMode::HalfWidthAlphanumeric, // barcode data
};

struct ButtonPlace {
    Twips at;
    const char* caption;
};
constexpr ButtonPlace kButtons[6] = {
    {{480, 5400, 975, 495}, "登録"},  {{1560, 5400, 975, 495}, "保存"}, {{2640, 5400, 975, 495}, "削除"},
    {{3720, 5400, 975, 495}, "新規"}, {{480, 6000, 975, 495}, "印刷"},  {{3720, 6000, 975, 495}, "終了"},
};

QString flagName(int flag) {
    return QStringLiteral("フラグ %1").arg(flag + 1);
}

// What a screen reader says for a flag's check box: its caption, or its number while it has none.
void nameFlag(QCheckBox* check, const QString& caption, int flag) {
    const QString name = caption.trimmed();
    check->setAccessibleName(name.isEmpty() ? flagName(flag) : name);
    check->setAccessibleDescription(name.isEmpty() ? QString() : flagName(flag));
}

} // namespace

Form1::Form1(platform::MessageBox& messages, platform::PrinterPageFactory& printers,
             platform::ProgramEnd& programEnd, QString dataFilePath, QWidget* parent)
    : QMainWindow(parent, platform::fixedWindowFlags()), m_messages(messages, this), m_printers(printers),
      m_programEnd(programEnd), m_dataFilePath(std::move(dataFilePath)), m_dataFileLock(m_dataFilePath) {
    // Before anything is read: two Rosteras on one file would save over each other. Then the file
    // is read beside the making and first paint of the window, which take about as long as the
    // read and need nothing of it until the records are shown (load()).
    m_locked = m_dataFileLock.take();
    if (m_locked) {
        m_reading = std::async(std::launch::async, [path = m_dataFilePath] {
            LoadedFile loaded;
            loaded.result.emplace(DataFile::read(path, loaded.table, loaded.captions));
            return loaded;
        });
    }
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Rostera"));
    // The form's font, which every control that names none of its own takes (the buttons, the
    // caption and offset boxes, the menus): under a non-Japanese locale they would otherwise fall
    // back to a Latin font without Japanese glyphs, cut in their designed height.
    setFont(msPGothic(9));
    move(kClient.toPixels().topLeft());
    createControls();
    m_addressAssist =
        std::make_unique<AddressAssist>(AddressAssist::Boxes{text1(Field::PostalCode), text1(Field::Address1),
                                                             text1(Field::Address2), text1(Field::Barcode)},
                                        m_messages, this);
    createMenus();
    // The window is the client area and the menu bar above it, neither larger nor smaller.
    setFixedSize(sizeHint());
    setTabOrder();
    platform::installKeyboardHabits(centralWidget());
    setAcceptDrops(true); // registration forms and mails dropped on the window

    connect(HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);
    for (int i = 0; i < int(Command1.size()); ++i) {
        connect(Command1[std::size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

Form1::~Form1() = default;

void Form1::createControls() {
    // The designed client area, exactly its size below the menu bar, holds every designed control.
    QWidget* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClient.toPixels().size());
    setCentralWidget(client);

    const QFont labelFont = msPGothic(14.25);
    for (int i = 0; i < kScreenFieldCount; ++i) {
        QLabel* label = new QLabel(fieldCaption(i), client);
        label->setObjectName(indexedName(u"Label2", i));
        label->setFont(labelFont);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setIndent(0); // a framed label would otherwise keep half an "x" clear of its frame
        label->setWordWrap(true);
        placeInTwips(label, {0, 120 + 480 * i, 1215, 345});
        // Grows downward when its caption needs more lines, as a self-sizing label does.
        label->setFixedHeight(std::max(label->height(), label->heightForWidth(label->width())));
        Label2[std::size_t(i)] = label;

        QLineEdit* edit = new QLineEdit(client);
        edit->setObjectName(indexedName(u"Text1", i));
        placeInTwips(edit, {1320, 120 + 480 * i, 3615, 375});
        removeLengthLimit(edit);
        platform::setInputMode(edit, kFieldInputModes[i]);
        Text1[std::size_t(i)] = edit;
    }
    for (int j = 0; j < kFlagCount; ++j) {
        const int column = j < 27 ? 0 : 1920; // the second column holds flags 27 to 53
        const int top = 240 * (j % 27);
        QCheckBox* check = new QCheckBox(client);
        check->setObjectName(indexedName(u"Check1", j));
        placeInTwips(check, {5040 + column, top, 255, 255});
        Check1[std::size_t(j)] = check;

        QLineEdit* caption = new QLineEdit(client);
        caption->setObjectName(indexedName(u"Text3", j));
        placeInTwips(caption, {5280 + column, top, 1575, 270});
        removeLengthLimit(caption);
        platform::setInputMode(caption, platform::InputMode::NoControl);
        Text3[std::size_t(j)] = caption;
    }
    for (int i = 0; i < int(Command1.size()); ++i) {
        QPushButton* button = new QPushButton(QString::fromUtf8(kButtons[i].caption), client);
        button->setObjectName(indexedName(u"Command1", i));
        button->setAutoDefault(false);
        placeInTwips(button, kButtons[i].at);
        Command1[std::size_t(i)] = button;
    }
    const char* const offsetCaptions[2] = {"右に(mm)", "下に(mm)"};
    for (int i = 0; i < 2; ++i) {
        QLabel* label = new QLabel(QString::fromUtf8(offsetCaptions[i]), client);
        label->setObjectName(indexedName(u"Label3", i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeInTwips(label, {1440, 6000 + 240 * i, 855, 255});
        Label3[std::size_t(i)] = label;

        QLineEdit* edit = new QLineEdit(QStringLiteral("5"), client);
        edit->setObjectName(indexedName(u"Text2", i));
        placeInTwips(edit, {2400, 6000 + 240 * i, 735, 270});
        platform::setInputMode(edit, platform::InputMode::HalfWidthAlphanumeric);
        Text2[std::size_t(i)] = edit;
    }

    HScroll1 = new RecordScrollBar(client);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 0);
    HScroll1->setValue(0);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    // A drag of the thumb is one move, made when it is let go: the records passed over on the way
    // are neither stored nor shown.
    HScroll1->setTracking(false);
    HScroll1->setFocusPolicy(Qt::TabFocus);
    placeInTwips(HScroll1, {0, 6600, 4935, 255});

    Label1 = new QLabel(QStringLiteral("1/1"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(msPGothic(11.25));
    placeInTwips(Label1, {4920, 6600, 1815, 255});
    nameControls();
}

// The names a screen reader says for the controls that have no caption of their own; the buttons
// say theirs.
void Form1::nameControls() {
    for (int i = 0; i < kScreenFieldCount; ++i) {
        Text1[std::size_t(i)]->setAccessibleName(platform::spokenCaption(fieldCaption(i)));
    }
    text1(Field::PostalCode)
        ->setAccessibleDescription(
            QStringLiteral("7 桁の郵便番号。住所１が空なら、欄を出るときに郵便番号の住所を入れます。"));
    text1(Field::Barcode)
        ->setAccessibleDescription(
            QStringLiteral("カスタマバーコードのデータ。Ctrl+B で郵便番号と住所から作ります。"));
    for (int j = 0; j < kFlagCount; ++j) {
        QCheckBox* check = Check1[std::size_t(j)];
        QLineEdit* caption = Text3[std::size_t(j)];
        caption->setAccessibleName(flagName(j) + QStringLiteral(" の名前"));
        nameFlag(check, caption->text(), j);
        connect(caption, &QLineEdit::textChanged, check,
                [check, j](const QString& text) { nameFlag(check, text, j); });
    }
    Text2[0]->setAccessibleName(platform::spokenCaption(Label3[0]->text()));
    Text2[0]->setAccessibleDescription(QStringLiteral("宛名ラベルを右にずらす量、ミリメートル"));
    Text2[1]->setAccessibleName(platform::spokenCaption(Label3[1]->text()));
    Text2[1]->setAccessibleDescription(QStringLiteral("宛名ラベルを下にずらす量、ミリメートル"));
    HScroll1->setAccessibleName(QStringLiteral("レコード 1 件中 1 件目"));
    HScroll1->setAccessibleDescription(QStringLiteral("レコードを移動します"));
}

void Form1::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("保存(&S)"), this, [this] { Command1_Click(1); });
    save->setObjectName(QStringLiteral("actionSave"));
    save->setShortcut(QKeySequence::Save);
    QAction* print = file->addAction(QStringLiteral("印刷(&P)"), this, [this] { Command1_Click(4); });
    print->setObjectName(QStringLiteral("actionPrint"));
    print->setShortcut(QKeySequence::Print);
    m_printSheets =
        file->addAction(QStringLiteral("宛名ラベルを一括印刷(&L)…"), this, &Form1::printLabelSheets);
    m_printSheets->setObjectName(QStringLiteral("actionPrintSheets"));
    m_printSheets->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_printSheets->setEnabled(false);
    addCsvActions(file);
    addRegistrationReading(file);
    addBackupActions(file);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, [this] { Command1_Click(5); });
    quit->setObjectName(QStringLiteral("actionQuit"));

    m_editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    m_editMenu->setObjectName(QStringLiteral("menuEdit"));
    addButtonActions(m_editMenu);
    m_editMenu->addSeparator();
    addRecordActions(m_editMenu);
    m_editMenu->addSeparator();
    QAction* barcode = m_editMenu->addAction(QStringLiteral("バーコードを住所から作成(&B)"), this,
                                             [this] { m_addressAssist->makeBarcode(); });
    barcode->setObjectName(QStringLiteral("actionBarcodeFromAddress"));
    barcode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addBulkBarcodeAction(m_editMenu);
    addRegistrationPaste(m_editMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* about = help->addAction(QStringLiteral("Rosteraについて(&A)"), this, &Form1::showAbout);
    about->setObjectName(QStringLiteral("actionAbout"));
}

// 新規, 登録 and 削除 by keyboard from any control: a record is typed, Tab after Tab, and stored
// without leaving its last field.
void Form1::addButtonActions(QMenu* edit) {
    QAction* add = edit->addAction(QStringLiteral("新規(&A)"), this, [this] { Command1_Click(3); });
    add->setObjectName(QStringLiteral("actionNew"));
    add->setShortcut(QKeySequence::New);
    QAction* store = edit->addAction(QStringLiteral("登録(&R)"), this, [this] { Command1_Click(0); });
    store->setObjectName(QStringLiteral("actionRegister"));
    store->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    QAction* remove = edit->addAction(QStringLiteral("削除(&L)"), this, [this] { Command1_Click(2); });
    remove->setObjectName(QStringLiteral("actionDelete"));
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void Form1::setSheetPrinting(platform::PrintDialogs& dialogs, platform::SettingsStore& settings) {
    m_printDialogs = &dialogs;
    m_settings = &settings;
    m_printSheets->setEnabled(true);
}

// Told once, over the window with its records: the sheets and corrections are used as far as they
// could be read, and the next time the sheet dialog remembers them the store is written anew.
void Form1::reportDamagedSettings() {
    if (!m_settings || m_settings->openStatus().ok()) {
        return;
    }
    m_messages.show(platform::openReport(*m_settings, QStringLiteral("\r")) +
                        QStringLiteral("\rラベル用紙とプリンタの補正の設定は読み取れた所までを使います。"
                                       "設定ファイルは次に設定を記憶するときに書き直します。"),
                    platform::Buttons::Ok, platform::Icon::Exclamation);
}

void Form1::printLabelSheets() {
    MHozon(); // the record on screen counts as edited
    auto* dialog = new SheetPrintDialog(UserTable, captionsOf(Text3), Text2[0]->text(), Text2[1]->text(),
                                        {m_messages, *m_printDialogs, files(), *m_settings,
                                         sheetTemplateFolders(), &m_addressAssist->dictionary()},
                                        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (m_sheetSelection) {
        dialog->setSelection(*m_sheetSelection);
    }
    // The choice of records stays for the next opening, as the sheet and the offsets do.
    connect(dialog, &QDialog::finished, this, [this, dialog] { m_sheetSelection = dialog->selection(); });
    connect(dialog, &SheetPrintDialog::recordChosen, this, [this](int record) { moveTo(record); });
    dialog->open();
}

void Form1::showAbout() {
    m_messages.show(QStringLiteral("Rostera ") + QCoreApplication::applicationVersion() +
                        QStringLiteral("\r\r") + m_addressAssist->dictionaryDescription(),
                    platform::Buttons::Ok, platform::Icon::Information);
}

void Form1::setTabOrder() {
    std::vector<QWidget*> order(Text1.begin(), Text1.end());
    for (int j = 0; j < kFlagCount; ++j) {
        order.push_back(Check1[std::size_t(j)]);
        order.push_back(Text3[std::size_t(j)]);
    }
    order.insert(order.end(), {Command1[0], Command1[1], Command1[2], Command1[3], Text2[0], Text2[1],
                               Command1[4], Command1[5], HScroll1});
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

bool Form1::load() {
    if (!m_locked) {
        m_messages.show(m_locked.message(), platform::Buttons::Ok, platform::Icon::Critical);
        m_programEnd.endNow(1);
        return false;
    }
    // On screen, as designed, while the file is read; clicks wait until the records are there.
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!Yomikomi(m_reading.get())) {
        m_dataFileLock.release(); // endNow() leaves without running destructors
        m_programEnd.endNow(1);
        return false;
    }
    UserTable.ensureOneRecord();
    showCounter();
    HScroll1->setMaximum(UserTable.recordCount() - 1); // the value stays 0: no Change
    Hyouzi();
    reportDamagedSettings();
    return true;
}

void Form1::MHozon() {
    for (int i = 0; i < kScreenFieldCount; ++i) {
        UserTable.setField(CurrentRecord, i, Text1[std::size_t(i)]->text());
    }
    QString flags(kFlagCount, QLatin1Char('0'));
    for (int j = 0; j < kFlagCount; ++j) {
        if (Check1[std::size_t(j)]->isChecked()) {
            flags[j] = QLatin1Char('1');
        }
    }
    UserTable.setField(CurrentRecord, Field::Flags, flags);
}

void Form1::Hyouzi() {
    for (int i = 0; i < kScreenFieldCount; ++i) {
        Text1[std::size_t(i)]->setText(UserTable.field(CurrentRecord, i));
        Text1[std::size_t(i)]->setCursorPosition(0); // a long value shows its beginning
    }
    QString flags = UserTable.field(CurrentRecord, Field::Flags);
    if (flags.size() < kFlagCount) {
        normalizeFlagString(flags);
        UserTable.setField(CurrentRecord, Field::Flags, flags); // the table too, not only the screen
    }
    for (int j = 0; j < kFlagCount; ++j) {
        Check1[std::size_t(j)]->setChecked(flagIsSet(flags, j));
    }
}

bool Form1::Hozon() {
    const platform::Result<QByteArray> bytes = DataFile::compose(UserTable, captionsOf(Text3));
    if (!bytes) {
        m_messages.show(bytes.message(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
    // A Rostera started while no lock file could be made (a full disk) must not save beside one
    // started once there was room again.
    if (const platform::Result<> locked = m_dataFileLock.takeForSaving(); !locked) {
        m_messages.show(locked.message(), platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    QString note;
    const platform::Result<> saved = DataFileBackups::save(m_dataFilePath, *bytes, note);
    if (!saved) {
        m_messages.show(saved.message(), platform::Buttons::Ok, platform::Icon::Critical);
    } else if (!note.isEmpty()) {
        m_messages.show(note, platform::Buttons::Ok, platform::Icon::Exclamation);
    }
    return saved.ok();
}

bool Form1::Yomikomi(LoadedFile loaded) {
    const platform::Result<DataFile::ReadInfo>& result = *loaded.result;
    if (!result) {
        QString message = result.message() + QStringLiteral("\rデータファイルには手を付けずに終了します。");
        if (const QString backup = DataFileBackups::advice(m_dataFilePath); !backup.isEmpty()) {
            message += u'\r' + backup;
        }
        m_messages.show(message, platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    UserTable = std::move(loaded.table);
    for (int k = 0; k < result->captionsRead; ++k) {
        Text3[std::size_t(k)]->setText(loaded.captions[std::size_t(k)]);
        Text3[std::size_t(k)]->setCursorPosition(0);
    }
    return true;
}

void Form1::HScroll1_Change() {
    MHozon(); // CurrentRecord is still the record being left
    CurrentRecord = HScroll1->value();
    showCounter();
    Hyouzi();
}

FlagCaptions Form1::flagCaptions() const {
    return captionsOf(Text3);
}

void Form1::showCounter() {
    Label1->setText(QStringLiteral("%1/%2").arg(UserTable.recordCount()).arg(CurrentRecord + 1));
    // The bar's own value counts from 0; a screen reader says the counter's numbers instead.
    HScroll1->setAccessibleName(
        QStringLiteral("レコード %1 件中 %2 件目").arg(UserTable.recordCount()).arg(CurrentRecord + 1));
}

void Form1::Command1_Click(int index) {
    switch (index) {
    case 0: // 登録
        MHozon();
        break;
    case 1: // 保存
        MHozon();
        Hozon();
        break;
    case 2: // 削除
        deleteRecord();
        break;
    case 3: // 新規
        newRecord();
        break;
    case 4: // 印刷: from the screen as it stands, unsaved edits included
        LabelPrinter();
        break;
    case 5: // 終了: the close request decides
        close();
        break;
    }
}

void Form1::LabelPrinter() {
    printAddressLabel({Text2[0]->text(), Text2[1]->text(), text1(Field::PostalCode)->text(),
                       text1(Field::Address1)->text(), text1(Field::Address2)->text(),
                       text1(Field::Name)->text(), text1(Field::Barcode)->text()},
                      m_messages, m_printers);
}

void Form1::deleteRecord() {
    // いいえ by default: Enter pressed out of habit keeps the record.
    if (m_messages.showWith(QStringLiteral("削除しますか？"), platform::Buttons::YesNo,
                            platform::Icon::Critical, {platform::Answer::No}) != platform::Answer::Yes) {
        return;
    }
    UserTable.removeRecord(CurrentRecord);
    // The record before the deleted one is shown; deleting the first shows the new first one,
    // and deleting the only one leaves one empty record.
    CurrentRecord = std::max(0, CurrentRecord - 1);
    UserTable.ensureOneRecord();
    Hyouzi();
    // Deleting the last record lowers the maximum below the value, which moves it; otherwise the
    // value is set. Either runs the Change event, which brings the counter up to date.
    HScroll1->setMaximum(UserTable.recordCount() - 1);
    HScroll1->setValue(CurrentRecord);
    showCounter(); // when the first record was deleted neither moved the bar
}

void Form1::newRecord() {
    if (UserTable.isFull()) {
        m_messages.show(QStringLiteral("これ以上レコードを追加できません。\rレコードは%1件までです。")
                            .arg(kRecordCapacity),
                        platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const int count = UserTable.recordCount();
    HScroll1->setMaximum(count);
    // Runs the Change event at once: it stores the record being left and shows the new, empty row.
    HScroll1->setValue(count);
    UserTable.setRecordCount(count + 1);
    showCounter();
    text1(Field::UserId)->setFocus(Qt::OtherFocusReason); // ready for the new record's ﾕｰｻﾞｰID
}

void Form1::closeEvent(QCloseEvent* event) {
    if (m_messages.show(QStringLiteral("終了しますか？"), platform::Buttons::YesNo,
                        platform::Icon::Question) != platform::Answer::Yes) {
        event->ignore();
        return;
    }
    if (m_messages.show(QStringLiteral("保存しますか？"), platform::Buttons::YesNo,
                        platform::Icon::Critical) == platform::Answer::Yes) {
        MHozon();
        if (!Hozon()) {
            event->ignore(); // the records are still only in memory: the user decides again
            return;
        }
    }
    event->accept();
}

} // namespace userdb

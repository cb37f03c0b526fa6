#include "Form1.h"

#include "FailureBox.h"
#include "FolderList.h"
#include "KeyboardHabits.h"
#include "Steps.h"

#include "DesignedWindow.h"
#include "JapaneseFont.h"
#include "QtFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <limits>

namespace docwizard {

namespace {

using platform::indexedName;
using platform::twipsToPixels;

QRect twipsRect(int left, int top, int width, int height) {
    return platform::Twips{left, top, width, height}.toPixels();
}

const QString kDesignFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kFormFontPoints = 9;
constexpr double kPromptPoints = 15.75;
constexpr double kProgressPoints = 12; // Label1 while the output run names the document written
constexpr double kStepNumberPoints = 20.25;
constexpr double kInputPoints = 14.25;

constexpr int kInputTop = 1560;
constexpr int kInputTopBelowChecks = 4080;

const std::array<const char16_t*, 4> kOptionCaptions = {u"使用方法は別のファイル", u"履歴は別のファイル",
                                                        u"登録の記入形式を書く", u"ホームページを書く"};

struct Placed {
    const char16_t* caption;
    int left, top, width, height;
};
const std::array<Placed, 8> kLabel3 = {{
    {u"住所（必要）", 3000, 1800, 3375, 255},
    {u"郵便貯金 口座記号", 3000, 3360, 1575, 255},
    {u"番号", 4680, 3360, 1575, 255},
    {u"氏名（必要）", 3000, 1080, 1575, 255},
    {u"フリガナ", 4680, 1080, 1575, 255},
    {u"NIFTY-Serve SW番号", 3000, 4080, 3255, 255},
    {u"銀行振込（氏名・フリガナまですべて記入）", 3000, 4800, 3375, 255},
    {u"保存先", 0, 2760, 2535, 255},
}};
struct Box {
    int left, top, width, height;
    bool multiLine;
};
const std::array<Box, 7> kText2 = {{
    {3000, 1320, 1575, 375, false},
    {4680, 1320, 1575, 375, false},
    {3000, 2040, 3255, 1215, true},
    {3000, 3600, 1575, 375, false},
    {4680, 3600, 1575, 375, false},
    {3000, 4320, 3255, 375, false},
    {3000, 5040, 3255, 855, true},
}};

// The answers keep CR LF line breaks; the edit widget's document keeps paragraphs. toPlainText()
// would also turn no-break spaces into plain ones, so the raw text is taken instead.
QString multiLineText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

void setMultiLineText(QPlainTextEdit* box, const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setPlainText(shown);
}

QString textOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
        return line->text();
    }
    return multiLineText(qobject_cast<const QPlainTextEdit*>(box));
}

void setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else {
        setMultiLineText(qobject_cast<QPlainTextEdit*>(box), text);
    }
}

// A label's caption breaks its lines at CR.
QString captionForDisplay(const QString& caption) {
    QString shown = caption;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// An answer has no length limit; QLineEdit's default of 32,767 characters would cut a longer
// stored answer on screen and save it back cut.
QLineEdit* newLineBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QPlainTextEdit* newMultiLineBox(QWidget* parent, bool horizontalScrollBar) {
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (horizontalScrollBar) {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    } else {
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    return box;
}

} // namespace

Form1::Form1(platform::SettingsStore& settings, platform::MessageBox& messages,
             platform::ProgramEnd& programEnd, const platform::Drives& drives, QWidget* parent)
    : QMainWindow(parent, platform::fixedWindowFlags()), m_settings(settings), m_messages(messages, this),
      m_programEnd(programEnd), m_drives(drives), m_run(settings),
      m_systemFileDialog(std::make_unique<platform::QtFileDialog>(this)),
      m_fileDialog(m_systemFileDialog.get()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillet"));
    setFont(platform::japaneseFont(kDesignFont, kFormFontPoints));
    // The designed client area, exactly its size below the menu bar, holds every designed control.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twipsToPixels(6915), twipsToPixels(6570));
    setCentralWidget(m_client);
    move(twipsToPixels(1140), twipsToPixels(1515));
    buildControls();
    createMenus();
    // The window is the client area and the menu bar above it, neither larger nor smaller.
    setFixedSize(sizeHint());
    platform::installKeyboardHabits(m_client);
    Form_Load();
}

Form1::~Form1() = default;

void Form1::buildControls() {
    Label1 = new QLabel(m_client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setMargin(2);
    Label1->setFont(platform::japaneseFont(kDesignFont, kPromptPoints));
    Label1->setGeometry(twipsRect(1260, 0, 4230, 375));
    m_label1Centre = Label1->geometry().center().x();
    setLabel1Caption(stepPrompt(0));

    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(m_client);
        Label2[i]->setObjectName(indexedName(u"Label2", i));
        Label2[i]->setTextFormat(Qt::PlainText);
        Label2[i]->setFont(platform::japaneseFont(kDesignFont, kStepNumberPoints));
    }
    Label2[0]->setGeometry(twipsRect(1920, 6000, 1695, 495));
    Label2[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[0]->setText(QStringLiteral("0"));
    Label2[1]->setGeometry(twipsRect(3600, 6000, 1695, 495));
    Label2[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2[1]->setText(QStringLiteral("/23"));

    const std::array<QString, 6> payments = paymentCaptions();
    for (int i = 0; i < 6; ++i) {
        Check1[i] = new QCheckBox(payments[i], m_client);
        Check1[i]->setObjectName(indexedName(u"Check1", i));
        Check1[i]->setGeometry(twipsRect(0, kInputTop + 360 * i, 3015, 375));
        Check1[i]->hide();
    }

    Text1_0 = newLineBox(m_client);
    Text1_0->setObjectName(QStringLiteral("Text1(0)"));
    Text1_0->setFont(platform::japaneseFont(kDesignFont, kInputPoints));
    Text1_0->setGeometry(twipsRect(0, kInputTop, 6735, 495));
    // Enter in the one-line box is OK; in the multi-line box it breaks the line.
    connect(Text1_0, &QLineEdit::returnPressed, this, &Form1::Command1_Click);

    Text1_1 = newMultiLineBox(m_client, true);
    Text1_1->setObjectName(QStringLiteral("Text1(1)"));
    Text1_1->setFont(platform::japaneseFont(kDesignFont, kInputPoints));
    Text1_1->setGeometry(twipsRect(0, kInputTop, 6735, 4335));
    Text1_1->hide();
    nameAnswerBoxes(0);

    Command1 = new QPushButton(QStringLiteral("&OK"), m_client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(5400, 6000, 1215, 495));
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // The final-settings panel, hidden until step 23.
    for (int i = 0; i < 4; ++i) {
        Check2[i] = new QCheckBox(QString::fromUtf16(kOptionCaptions[i]), m_client);
        Check2[i]->setObjectName(indexedName(u"Check2", i));
        Check2[i]->setGeometry(twipsRect(0, 1080 + 360 * i, 2895, 375));
        Check2[i]->setChecked(true);
    }
    for (int i = 0; i < 8; ++i) {
        const Placed& p = kLabel3[i];
        Label3[i] = new QLabel(QString::fromUtf16(p.caption), m_client);
        Label3[i]->setObjectName(indexedName(u"Label3", i));
        Label3[i]->setTextFormat(Qt::PlainText);
        Label3[i]->setGeometry(twipsRect(p.left, p.top, p.width, p.height));
    }
    for (int i = 0; i < 7; ++i) {
        const Box& b = kText2[i];
        if (b.multiLine) {
            Text2[i] = newMultiLineBox(m_client, false);
        } else {
            auto* line = newLineBox(m_client);
            // Enter moves on to the next box: OK here writes the documents, which a slip of the
            // key should not start.
            connect(line, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
            Text2[i] = line;
        }
        Text2[i]->setObjectName(indexedName(u"Text2", i));
        Text2[i]->setGeometry(twipsRect(b.left, b.top, b.width, b.height));
    }

    // The boxes' own names for a screen reader, from the captions above them (kLabel3), which
    // their places tie to them.
    const std::array<std::pair<const char16_t*, const char16_t*>, 7> text2Names = {{
        {u"氏名", u"必要"},
        {u"フリガナ", u""},
        {u"住所", u"必要"},
        {u"郵便貯金 口座記号", u""},
        {u"郵便貯金 番号", u""},
        {u"NIFTY-Serve SW番号", u""},
        {u"銀行振込", u"氏名・フリガナまですべて記入"},
    }};
    for (int i = 0; i < 7; ++i) {
        Text2[i]->setAccessibleName(QString::fromUtf16(text2Names[i].first));
        Text2[i]->setAccessibleDescription(QString::fromUtf16(text2Names[i].second));
    }

    Drive1 = new QComboBox(m_client);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twipsRect(0, 3000, 2895, 300));
    Dir1 = new FolderList(m_drives, m_client);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Drive1->setAccessibleName(QStringLiteral("保存先のドライブ"));
    // On Linux Qt names a combo box by its drive; the caption above it reaches a screen reader
    // as its label.
    Label3[7]->setBuddy(Drive1);
    Dir1->setSpokenName(
        QStringLiteral("保存先のフォルダ"),
        QStringLiteral("Enter かダブルクリックでフォルダを開きます。文書は開いたフォルダに書き込みます。"));
    Dir1->setGeometry(twipsRect(0, 3360, 2895, 2340));
    openStartFolder();
    connect(Drive1, &QComboBox::activated, this, [this](int index) {
        // Picking the drive already shown is no change.
        if (index != m_shownDrive) {
            m_shownDrive = index;
            Drive1_Change();
        }
    });
    connect(Dir1, &FolderList::openRequested, this, [this](const QString& folder) { Dir1_Open(folder); });
    setSettingsPanelVisible(false);

    // Tab goes down the visible input of the step, then to OK; on the panel the seven boxes in
    // reading order come first, then the options and the destination. The folder list stands in
    // the order by its list: Qt's setTabOrder() ignores a widget that takes no focus itself, as
    // the folder list's frame, which left the list after OK.
    QWidget* order[] = {Check1[0], Check1[1], Check1[2],          Check1[3], Check1[4], Check1[5],
                        Text1_0,   Text1_1,   Text2[0],           Text2[1],  Text2[2],  Text2[3],
                        Text2[4],  Text2[5],  Text2[6],           Check2[0], Check2[1], Check2[2],
                        Check2[3], Drive1,    Dir1->focusProxy(), Command1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

void Form1::openStartFolder() {
    // Both lists start at the process's current folder and its drive.
    const QString start = QDir::currentPath();
    const QString root = m_drives.driveOf(start);
    int shown = -1;
    for (const platform::Drive& drive : m_drives.drives()) {
        if (drive.root == root) {
            shown = Drive1->count();
        }
        Drive1->addItem(drive.label, drive.root);
    }
    if (shown < 0) {
        Drive1->insertItem(0, QDir::toNativeSeparators(root), root);
        shown = 0;
    }
    Drive1->setCurrentIndex(shown);
    m_shownDrive = shown;
    // A start folder that cannot be read is listed empty, without a word.
    (void)Dir1->setPath(start, FolderList::Unreadable::ShowEmpty);
    m_driveFolders.insert(root, Dir1->path());
}

void Form1::Form_Load() {
    if (const platform::Result<> opened = m_settings.openStatus(); !opened) {
        // Told once, over the window once it is up: the answers are offered as far as they could
        // be read, and the next OK writes the store anew.
        m_storeDamage =
            platform::openReport(m_settings, QStringLiteral("\r")) +
            QStringLiteral("\r読み取れた所までの答えを使います。次の保存で設定ファイルを書き直します。");
    }
    Text1_0->setText(m_settings.get(answerKey(0)));
    focusInput();
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_storeDamage.isEmpty()) {
        QTimer::singleShot(0, this, [this, text = std::exchange(m_storeDamage, QString())] {
            m_messages.show(text, platform::Buttons::Ok, platform::Icon::Exclamation);
        });
    }
}

void Form1::setLabel1Caption(const QString& caption) {
    Label1->setText(captionForDisplay(caption));
    fitLabel1();
}

void Form1::fitLabel1() {
    // The label sizes itself to its caption. It grows to both sides of its designed centre and
    // stays inside the window, so that no prompt runs off the edge.
    Label1->setWordWrap(false);
    QSize size = Label1->sizeHint();
    const int width = m_client->width();
    if (size.width() > width) {
        Label1->setWordWrap(true);
        size = QSize(width, Label1->heightForWidth(width));
    }
    const int left = std::clamp(m_label1Centre - size.width() / 2, 0, width - size.width());
    Label1->setGeometry(left, 0, size.width(), size.height());
}

void Form1::focusInput() {
    // After each step the new input has the focus with its text selected, to keep or retype.
    switch (step(m_run.current()).input) {
    case StepInput::SettingsPanel: {
        auto* first = qobject_cast<QLineEdit*>(Text2[0]);
        first->setFocus();
        first->selectAll();
        break;
    }
    case StepInput::MultiLine:
        Text1_1->setFocus();
        Text1_1->selectAll();
        break;
    case StepInput::Line:
    case StepInput::LineAndPaymentBoxes:
        Text1_0->setFocus();
        Text1_0->selectAll();
        break;
    }
}

void Form1::Command1_Click() {
    // Nothing guards the store: a save that fails ends the program after the system's report.
    if (m_run.current() == kLastStep) {
        if (const platform::Result<> saved = SaveSettei(); !saved) {
            reportUnguardedFailure(m_messages, m_programEnd, saved.message());
            return;
        }
        OutPutData();
        return;
    }
    const Step& leaving = step(m_run.current());
    const Step& entering = step(leaving.number + 1);
    const platform::Result<> saved = m_run.confirm(takeAnswer(leaving));
    showStep(entering.number);
    if (!saved) {
        reportUnguardedFailure(m_messages, m_programEnd, saved.message());
        return;
    }
    leaveInput(leaving, entering);
    enterInput(entering);
    focusInput();
}

TypedAnswer Form1::takeAnswer(const Step& leaving) const {
    TypedAnswer typed;
    if (leaving.input == StepInput::LineAndPaymentBoxes) {
        for (int i = 0; i < 6; ++i) {
            typed.paymentFlags[i] = Check1[i]->isChecked() ? 1 : 0;
        }
    }
    typed.text = leaving.input == StepInput::MultiLine ? multiLineText(Text1_1) : Text1_0->text();
    return typed;
}

void Form1::showStep(int number) {
    // The prompt's own size again: an output run that failed after naming a document left Label1
    // at the size of the document's path.
    QFont font = Label1->font();
    font.setPointSizeF(kPromptPoints);
    Label1->setFont(font);
    setLabel1Caption(stepPrompt(number));
    nameAnswerBoxes(number);
    Label2[0]->setText(QString::number(number));
    stepShown();
}

// A screen reader names the answer box by what the step asks, and reads the prompt after it.
void Form1::nameAnswerBoxes(int step) {
    for (QWidget* box : {static_cast<QWidget*>(Text1_0), static_cast<QWidget*>(Text1_1)}) {
        box->setAccessibleName(answerName(step));
        box->setAccessibleDescription(spokenPrompt(step));
    }
}

void Form1::leaveInput(const Step& leaving, const Step& entering) {
    if (leaving.input == StepInput::LineAndPaymentBoxes) {
        Text1_0->move(Text1_0->x(), twipsToPixels(kInputTop));
        for (QCheckBox* box : Check1) {
            box->hide();
        }
    }
    const auto usesLineBox = [](StepInput input) {
        return input == StepInput::Line || input == StepInput::LineAndPaymentBoxes;
    };
    if (usesLineBox(leaving.input) && !usesLineBox(entering.input)) {
        Text1_0->hide();
    }
    if (leaving.input == StepInput::MultiLine && entering.input != StepInput::MultiLine) {
        Text1_1->hide();
    }
    // Only a jump leaves the panel.
    if (leaving.input == StepInput::SettingsPanel && entering.input != StepInput::SettingsPanel) {
        setSettingsPanelVisible(false);
    }
}

void Form1::enterInput(const Step& entering) {
    switch (entering.input) {
    case StepInput::Line:
        Text1_0->setText(m_run.offered(entering.number).text);
        Text1_0->show();
        break;
    case StepInput::LineAndPaymentBoxes: {
        const TypedAnswer offered = m_run.offered(entering.number);
        Text1_0->setText(offered.text);
        Text1_0->move(Text1_0->x(), twipsToPixels(kInputTopBelowChecks));
        Text1_0->show();
        for (int i = 0; i < 6; ++i) {
            Check1[i]->show();
            Check1[i]->setChecked(offered.paymentFlags[i] == 1);
        }
        break;
    }
    case StepInput::MultiLine:
        setMultiLineText(Text1_1, m_run.offered(entering.number).text);
        Text1_1->show();
        break;
    case StepInput::SettingsPanel:
        VisibleSettei();
        GetSettei();
        break;
    }
}

void Form1::setSettingsPanelVisible(bool visible) {
    for (QCheckBox* box : Check2) {
        box->setVisible(visible);
    }
    for (QLabel* label : Label3) {
        label->setVisible(visible);
    }
    for (QWidget* box : Text2) {
        box->setVisible(visible);
    }
    Drive1->setVisible(visible);
    Dir1->setVisible(visible);
}

void Form1::VisibleSettei() {
    setSettingsPanelVisible(true);
}

void Form1::GetSettei() {
    // As stored, or as the user left it when he went back from it in this run.
    showPanel(m_run.offeredPanel());
}

void Form1::showPanel(const PanelState& panel) {
    for (int i = 0; i < 4; ++i) {
        Check2[i]->setChecked(panel.options[i] == 1);
    }
    for (int i = 0; i < kSettingsTextCount; ++i) {
        setTextOf(Text2[i], panel.texts[i]);
    }
}

PanelState Form1::panelOnScreen() const {
    PanelState panel;
    for (int i = 0; i < kSettingsTextCount; ++i) {
        panel.texts[i] = textOf(Text2[i]);
    }
    for (int i = 0; i < 4; ++i) {
        panel.options[i] = Check2[i]->isChecked() ? 1 : 0;
    }
    return panel;
}

void Form1::takePaymentCaptions(AnswerTable& answers) const {
    for (int i = 0; i < 6; ++i) {
        answers.PaymentCaptions[i] = Check1[i]->text();
    }
}

platform::Result<> Form1::SaveSettei() {
    return m_run.confirmPanel(panelOnScreen());
}

AnswerTable Form1::answersToWrite() const {
    // What SaveSettei and OutPutData would take, without saving anything.
    AnswerTable answers =
        m_run.toWrite(m_run.current() == kLastStep ? panelOnScreen() : m_run.panelToWrite());
    takePaymentCaptions(answers);
    return answers;
}

void Form1::restartWizard() {
    // As at the start: nothing passed in this run, step 0 offering its stored answer.
    m_run.restart();
    setSettingsPanelVisible(false);
    for (QCheckBox* box : Check1) {
        box->hide();
    }
    Text1_1->hide();
    Text1_0->move(Text1_0->x(), twipsToPixels(kInputTop));
    Text1_0->show();
    showStep(0);
    Text1_0->setText(m_run.offered(0).text);
    focusInput();
}

void Form1::OutPutData() {
    runOutput(answersToWrite(), QDir::toNativeSeparators(Dir1->path()), m_messages, m_programEnd, *this);
}

void Form1::Drive1_Change() {
    const QString root = Drive1->currentData().toString();
    if (const platform::Result<> ready = m_drives.ready(root); !ready) {
        // Drive1 goes on showing the drive that failed; Dir1 keeps its folder, the destination.
        showFailureBox(m_messages, m_programEnd, ready.message());
        return;
    }
    // The drive's current folder: where the list was last open on it, else its root. When that
    // folder has gone since, the root.
    const QString folder = m_driveFolders.value(root, root);
    platform::Result<> opened = Dir1->setPath(folder);
    if (!opened && folder != root) {
        opened = Dir1->setPath(root);
    }
    if (!opened) {
        showFailureBox(m_messages, m_programEnd, opened.message());
        return;
    }
    m_driveFolders.insert(root, Dir1->path());
}

void Form1::Dir1_Open(const QString& folder) {
    if (const platform::Result<> opened = Dir1->setPath(folder); !opened) {
        showFailureBox(m_messages, m_programEnd, opened.message());
        return;
    }
    // A folder may lie on another volume than its parent (a mount point): the drive list follows.
    const QString root = m_drives.driveOf(Dir1->path());
    m_driveFolders.insert(root, Dir1->path());
    const int index = Drive1->findData(root);
    if (index >= 0 && index != Drive1->currentIndex()) {
        Drive1->setCurrentIndex(index);
        m_shownDrive = index;
    }
}

void Form1::hideSettingsPanel() {
    setSettingsPanelVisible(false);
}

void Form1::showProgress(const QString& caption) {
    // The document's path is long: Label1 turns to 12 points for it.
    QFont font = Label1->font();
    font.setPointSizeF(kProgressPoints);
    Label1->setFont(font);
    setLabel1Caption(caption);
}

void Form1::closeWindow() {
    close();
}

} // namespace docwizard

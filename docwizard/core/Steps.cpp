/*
 * Holds the wording and the store keys of the wizard's steps. One prompt table feeds everything
 * said about a step: makeSteps() puts its entries into the step records, stepPrompt() hands them
 * out as they stand, spokenPrompt() strips their layout, and answerName() cuts the name of the
 * answer out of the spoken form. A changed prompt therefore changes the spoken texts as well. The
 * remaining functions spell the keys under which answers are stored and turn groups of check boxes
 * into digit texts and back.
 */
#include "Steps.h"

#include <array>

namespace docwizard {

namespace {
// The space inside "【開発　環境】" and "【　金　額　】" is ideographic; those in "【登  録  名】",
// "【ソ フ ト名】" and at the start of the second and third lines are plain ones.
const std::array<const char16_t*, kLastStep + 1> kPrompts = {
    u"【ソ フ ト名】を入力してください。",
    u"【ﾌｧｲﾙ ﾅﾝﾊﾞｰ】を入力してください。",
    u"【登  録  名】を入力してください。",
    u"【著作権  者】を入力してください。",
    u"【必要ＤＬＬ】を入力してください。",
    u"【対応  機種】を入力してください。",
    u"【開発　環境】を入力してください。\rOS名＋プログラミング",
    u"【開発　環境】を入力してください。\r機種",
    u"【開発　環境】を入力してください。\rＣＰＵ",
    u"【開発　環境】を入力してください。\rメモリー",
    u"【開発　環境】を入力してください。\rＨＤ",
    u"【掲  載  日】を入力してください。",
    u"【ｿﾌﾄｳｪｱ種別】を入力してください。",
    u"【　金　額　】を入力してください。",
    u"通常支払う金額を入力してください。\r￥などはつけないで半角数字でお願いします。",
    u"支払方法を入力してください。\r その他には下記のように入力してください。\r／方法１／方法２／方法３",
    u"【配布／転載】を入力してください。",
    u"配布／転載の下に入れるの\r を入力してください。",
    u"＜＜注意＞＞を入力してください。",
    u"★★★★インストールの方法★★★★\r を入力してください。",
    u"★★★★アンインストールの方法★★★★\r を入力してください。",
    u"★★★★使用方法★★★★\r を入力してください。",
    u"★★★★履歴★★★★\r を入力してください。",
    u"最終設定",
};
// The last step is tested first because 23 also lies above the first multi-line step, 17, and
// would otherwise be taken for a multi-line answer.
StepInput inputOf(int step) {
    if (step == kLastStep) {
        return StepInput::SettingsPanel;
    }
    if (step == kPaymentStep) {
        return StepInput::LineAndPaymentBoxes;
    }
    return step >= kFirstMultiLineStep ? StepInput::MultiLine : StepInput::Line;
}

// Keys that are not assigned stay empty: both of them for the panel, and checksKey for each step
// but the payment step. The prompts are views of string literals, so they stay valid for the whole
// run.
std::array<Step, kLastStep + 1> makeSteps() {
    std::array<Step, kLastStep + 1> steps;
    for (int k = 0; k <= kLastStep; ++k) {
        Step& s = steps[k];
        s.number = k;
        s.prompt = kPrompts[k];
        s.input = inputOf(k);
        if (k == kPaymentStep) {
            s.answerKey = paymentTextKey();
            s.checksKey = paymentDigitsKey();
        } else if (k < kLastStep) {
            s.answerKey = answerKey(k);
        }
    }
    return steps;
}

// The order is that of the digits in "TD(15)_1": a stored "010000" means the second caption, so
// reordering the captions would change the meaning of answers already saved.
const std::array<const char16_t*, 6> kPaymentCaptions = {u"銀行振込",     u"小為替",         u"図書券",
                                                         u"郵便貯金振込", u"NIFTY-Serve SW", u"現金書留"};
} // namespace

// The table is built on the first call and kept, so the returned reference stays valid until the
// program ends. The assertion is absent from builds without Qt's debug checks; keeping the step in
// range is the caller's part, unlike in stepPrompt().
const Step& step(int step) {
    static const std::array<Step, kLastStep + 1> steps = makeSteps();
    Q_ASSERT(step >= 0 && step <= kLastStep);
    return steps[step];
}

QString stepPrompt(int step) {
    if (step < 0 || step > kLastStep) {
        return QString();
    }
    return QString::fromUtf16(kPrompts[step]);
}

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\u3000';
}

QString withoutSpaces(QString text) {
    text.removeIf(isSpace);
    return text;
}

// The prompt's first sentence, "X を入力してください。", and what follows it.
constexpr QStringView kAsk = u"を入力してください。";

} // namespace

// Works line by line, since the bracketed name and the margins are laid out per line. A step out
// of range gives an empty prompt, whose single empty line is skipped, so the result is empty too.
QString spokenPrompt(int step) {
    QString spoken;
    for (QString line : stepPrompt(step).split(u'\r')) {
        // Spaces between the brackets only spread a short name over the box's width.
        const qsizetype open = line.indexOf(u'【');
        // The piece cleaned runs from the opening bracket up to, but not including, the closing
        // one: in "【ソ フ ト名】" that is positions 0 to 6, and the two spaces at 2 and 4 go.
        const qsizetype close = line.indexOf(u'】');
        if (open >= 0 && close > open) {
            line = line.left(open) + withoutSpaces(line.mid(open, close - open)) + line.mid(close);
        }
        while (!line.isEmpty() && isSpace(line.front())) {
            line.remove(0, 1);
        }
        while (!line.isEmpty() && isSpace(line.back())) {
            line.chop(1);
        }
        if (line.isEmpty()) {
            continue;
        }
        // A line that goes on with the sentence ("の\r を入力してください。") follows without a space.
        if (!spoken.isEmpty() && !line.startsWith(u'を')) {
            spoken += u' ';
        }
        spoken += line;
    }
    // Normalizing comes last, once the lines are joined; the tests above look for the characters
    // as the prompt table spells them.
    return spoken.normalized(QString::NormalizationForm_KC);
}

QString answerName(int step) {
    const QString spoken = spokenPrompt(step);
    // The sentence is normalized in the same way as the spoken prompt, so that the two can match.
    // Its length must not change by that, because the text after it is found with kAsk.size().
    const qsizetype ask = spoken.indexOf(kAsk.toString().normalized(QString::NormalizationForm_KC));
    if (ask < 0) {
        return spoken; // "最終設定"
    }
    QString name = spoken.left(ask);
    // ASCII "<" and ">" are enough here: the full-width "＜＜注意＞＞" has already become "<<注意>>" in
    // the spoken form.
    name.remove(u'【').remove(u'】').remove(u'★').remove(u'<').remove(u'>');
    // A short label after the sentence tells steps of one name apart ("開発環境" 6 to 10); a
    // sentence there is an instruction, which the prompt's description says.
    const QString rest = spoken.mid(ask + kAsk.size()).trimmed();
    if (!rest.isEmpty() && !rest.contains(u'。')) {
        name += u' ' + rest;
    }
    return name.trimmed();
}

// Gives 32 keys for the 31 indices 0 to 30, as index 15 yields two. TitleSets copies and compares
// by this list, so a key left out here would not travel with a title.
QStringList answerKeys() {
    QStringList keys;
    for (int k = 0; k <= kOptionsIndex; ++k) {
        if (k == kPaymentStep) {
            keys << paymentDigitsKey() << paymentTextKey();
        } else {
            keys << answerKey(k);
        }
    }
    return keys;
}

QStringList authorKeys() {
    QStringList keys;
    for (int i = 0; i < kSettingsTextCount; ++i) {
        keys << answerKey(kFirstSettingsIndex + i);
    }
    return keys;
}

std::array<QString, 6> paymentCaptions() {
    std::array<QString, 6> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = QString::fromUtf16(kPaymentCaptions[i]);
    }
    return captions;
}

QString answerKey(int index) {
    return QStringLiteral("TD(%1)").arg(index);
}

QString paymentDigitsKey() {
    return QStringLiteral("TD(15)_1");
}

QString paymentTextKey() {
    return QStringLiteral("TD(15)_2");
}

// With the defaults "1111", a stored "011" is too short and gives 1, 1, 1, 1, while "01110" gives
// 0, 1, 1, 1. The length test also keeps the index below within the text.
std::vector<int> readCheckGroup(const QString& stored, const QString& defaults) {
    const QString digits = stored.size() < defaults.size() ? defaults : stored;
    std::vector<int> values(defaults.size());
    for (qsizetype i = 0; i < defaults.size(); ++i) {
        values[i] = digits[i] == QLatin1Char('1') ? 1 : 0;
    }
    return values;
}

// Each value must be a single digit, or the later boxes would shift by a place when read back;
// readCheckGroup() yields just 0 and 1.
QString checkGroupText(std::span<const int> values) {
    QString text;
    for (const int v : values) {
        text += QString::number(v);
    }
    return text;
}

} // namespace docwizard

#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include <span>
#include <vector>

namespace docwizard {

// The wizard's steps: 0 to 22 ask one answer each, 23 is the final-settings panel.
inline constexpr int kLastStep = 23;
inline constexpr int kLastQuestionStep = 22;
// The step whose answer comes with the six payment-method boxes, and its two keys.
inline constexpr int kPaymentStep = 15;
// From this step on the answer is typed into the multi-line box.
inline constexpr int kFirstMultiLineStep = 17;
// TD(23) to TD(29) hold the seven texts of the final-settings panel.
inline constexpr int kFirstSettingsIndex = 23;
inline constexpr int kSettingsTextCount = 7;
// TD(30) holds no answer; its key keeps the four output options.
inline constexpr int kOptionsIndex = 30;

// What a step asks its answer in.
enum class StepInput {
    Line,                // Text1(0)
    LineAndPaymentBoxes, // Text1(0) moved below Check1(0..5)
    MultiLine,           // Text1(1)
    SettingsPanel,       // the final-settings panel; its keys are those of TD(23) to TD(30)
};

// One step of the wizard: its prompt, how its answer is typed, and the keys that keep the answer
// between runs. The special transitions follow from the inputs: entering or leaving the payment
// step moves Text1(0) and shows or hides the payment boxes, the first multi-line step swaps the
// boxes, the last step opens the panel.
struct Step {
    int number;
    QStringView prompt; // Label1's caption; lines are separated by CR
    StepInput input;
    QString answerKey; // the text typed (empty for the panel)
    QString checksKey; // the digits of the payment boxes (only at the payment step)
};

// Steps 0 to 23; `step` outside them is a precondition violation.
const Step& step(int step);

// Label1's caption while `step` is current; lines are separated by CR. Empty outside 0 to 23.
QString stepPrompt(int step);
// The prompt as a screen reader should say it: one sentence, without the spaces and line breaks
// that only lay it out (「【ソ フ ト名】」 is said 「ソフト名」), in the compatibility forms that
// speech reads as words (half-width kana as full-width, "ＣＰＵ" as "CPU").
QString spokenPrompt(int step);
// What the step asks for, as the name of its answer box: "ソフト名", "開発環境 CPU", "注意",
// "インストールの方法".
QString answerName(int step);

// Every key of the current answers, in the order the wizard saves them: "TD(0)" to "TD(14)",
// "TD(15)_1", "TD(15)_2", "TD(16)" to "TD(30)".
QStringList answerKeys();
// The keys of the author's own details on the final-settings panel, "TD(23)" to "TD(29)".
QStringList authorKeys();

// The captions of the payment boxes Check1(0..5), which the registration form lists.
std::array<QString, 6> paymentCaptions();

// "TD(k)": the store key of answer k (k from 0 to 30, but not 15, which has two keys of its own).
QString answerKey(int index);
QString paymentDigitsKey(); // "TD(15)_1": the six payment boxes
QString paymentTextKey();   // "TD(15)_2": the text of step 15

// A group of check boxes is kept as one text with one "0" or "1" per box in index order. A stored
// text shorter than the group stands for nothing and is replaced as a whole by `defaults` (whose
// length is the group's size); a box is set only where its character is exactly "1"; characters
// beyond the group are ignored.
std::vector<int> readCheckGroup(const QString& stored, const QString& defaults);
QString checkGroupText(std::span<const int> values);

} // namespace docwizard

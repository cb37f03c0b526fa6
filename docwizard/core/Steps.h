#pragma once

#include <QString>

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

// Label1's caption while `step` is current; lines are separated by CR.
QString stepPrompt(int step);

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

#pragma once

#include "AnswerTable.h"
#include "Steps.h"

#include "Result.h"
#include "SettingsStore.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace docwizard {

// What stands typed on a question step: its text and, at the payment step, the six boxes.
struct TypedAnswer {
    QString text;
    std::array<int, 6> paymentFlags{};
    bool operator==(const TypedAnswer&) const = default;
};

// The final-settings panel as it stands: the texts of TD(23) to TD(29) and the four options.
struct PanelState {
    std::array<QString, kSettingsTextCount> texts;
    std::array<int, 4> options{};
    bool operator==(const PanelState&) const = default;
};

// One run of the wizard: the step shown, the answers passed with OK in this run, and what was
// typed on a step and left without OK (by going back or jumping), which that step offers again
// when the user comes back to it in this run. Only OK stores: a step left any other way changes
// nothing in the store.
class WizardRun {
public:
    explicit WizardRun(platform::SettingsStore& store);

    int current() const { return m_current; }
    // The step 前のステップ shows: the one before the shown one; none at step 0.
    std::optional<int> previousStep() const;

    // The answers passed with OK in this run (empty for the steps not passed yet).
    const AnswerTable& passed() const { return m_passed; }

    // What question step `number` offers when it is shown: the text left there in this run, else
    // its stored answer (with the payment boxes from their stored digits).
    TypedAnswer offered(int number) const;
    // What the panel offers: as it was left in this run, else as stored.
    PanelState offeredPanel() const;

    // OK on the question step shown: its answer is passed and stored (one sync of the store), what
    // was left there before is forgotten and the next step is current. The sync's failure is
    // given back; the step has moved on all the same, as the window has.
    platform::Result<> confirm(const TypedAnswer& typed);
    // OK on the panel: its texts and options are passed and stored, in one sync.
    platform::Result<> confirmPanel(const PanelState& panel);

    // Leaves the shown step for `target` (0 to 23) without OK, keeping what is typed there.
    void leave(const TypedAnswer& typed, int target);
    void leavePanel(const PanelState& panel, int target);

    // The answers that OK at the last step would write with `panel`: the confirmed (stored)
    // answers of every step and the panel's state, with the current additional facts.
    AnswerTable toWrite(const PanelState& panel) const;
    // The panel as the last OK would take it when it is not shown: as left in this run or stored.
    PanelState panelToWrite() const { return offeredPanel(); }

    // As at the start: step 0, nothing passed, nothing left anywhere.
    void restart();

private:
    platform::SettingsStore& m_store;
    int m_current = 0;
    AnswerTable m_passed;
    std::map<int, TypedAnswer> m_left;
    std::optional<PanelState> m_leftPanel;
};

// One row of the list of steps to jump to: the number the window shows, the prompt on one line
// and the first characters of the stored answer.
struct StepChoice {
    int number = 0;
    QString prompt;
    QString answerStart;
};

// The 24 steps as 「ステップへ移動」 lists them. At the payment step the answer is its text; at the
// panel, the author's name.
std::vector<StepChoice> stepChoices(const platform::SettingsStore& store);

// Where the user typed an answer: a step 0 to 23, or the page of additional facts.
inline constexpr int kFactsPage = -1;

// The place of the first answer (in step order, the facts last) that holds `codePoint`, when
// one does; when several do, the first of them that the documents carry.
std::optional<int> placeHolding(const AnswerTable& answers, char32_t codePoint);

// "ステップ 0「【ソ フ ト名】を入力してください。」" or "追加の情報": how messages name a place.
QString placeName(int place);

} // namespace docwizard

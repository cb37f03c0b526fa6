/*
 * Keeps the state of one pass through the wizard and moves its answers between the screen and the
 * settings store. OK goes through confirm() or confirmPanel(), which write to the store and sync
 * it; leave() and leavePanel() hold what was typed in memory only. offered() and offeredPanel()
 * look at that held text first and at the store second. The free functions work on stored or
 * collected answers: they list the steps, find the place that holds a given character and name it
 * for messages.
 */
#include "WizardRun.h"

#include "DocumentSet.h"
#include "StoredAnswers.h"
#include "TargetPaths.h"

namespace docwizard {

namespace {

// One digit for each box, six for the payments and four for the panel's options, where 1 is a
// checked box.
const QString kNoPayments = QStringLiteral("000000");
const QString kAllOptions = QStringLiteral("1111");

// Enough of an answer to recognise it in a list.
constexpr qsizetype kAnswerStartLength = 20;

// CR LF is replaced first, so that one line break gives one space; after the single-character
// replacements it would give two.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Lengths are counted after the line breaks are folded: 20 characters are shown whole, while 25
// become the first 20 and an ellipsis.
QString startOf(const QString& answer) {
    const QString line = oneLine(answer);
    return line.size() > kAnswerStartLength ? line.first(kAnswerStartLength) + u'…' : line;
}

// Compares whole code points, since a character beyond U+FFFF takes two QChars in the string.
bool holds(const QString& text, char32_t codePoint) {
    for (const char32_t c : text.toUcs4()) {
        if (c == codePoint) {
            return true;
        }
    }
    return false;
}

} // namespace

WizardRun::WizardRun(platform::SettingsStore& store) : m_store(store) {}

std::optional<int> WizardRun::previousStep() const {
    if (m_current == 0) {
        return std::nullopt;
    }
    return m_current - 1;
}

TypedAnswer WizardRun::offered(int number) const {
    if (const auto left = m_left.find(number); left != m_left.end()) {
        return left->second;
    }
    const Step& shown = step(number);
    TypedAnswer answer;
    answer.text = m_store.get(shown.answerKey);
    if (!shown.checksKey.isEmpty()) {
        // The array has room for six flags, so the group read here must not be longer than that.
        const std::vector<int> boxes = readCheckGroup(m_store.get(shown.checksKey), kNoPayments);
        std::copy(boxes.begin(), boxes.end(), answer.paymentFlags.begin());
    }
    return answer;
}

PanelState WizardRun::offeredPanel() const {
    if (m_leftPanel) {
        return *m_leftPanel;
    }
    PanelState panel;
    for (int i = 0; i < kSettingsTextCount; ++i) {
        panel.texts[i] = m_store.get(answerKey(kFirstSettingsIndex + i));
    }
    const std::vector<int> options = readCheckGroup(m_store.get(answerKey(kOptionsIndex)), kAllOptions);
    std::copy(options.begin(), options.end(), panel.options.begin());
    return panel;
}

platform::Result<> WizardRun::confirm(const TypedAnswer& typed) {
    const Step& leaving = step(m_current);
    Q_ASSERT(leaving.input != StepInput::SettingsPanel);
    // Only a step with a checksKey has payment boxes; on the others typed.paymentFlags is ignored,
    // so the flags passed earlier stay.
    if (!leaving.checksKey.isEmpty()) {
        m_passed.PaymentFlags = typed.paymentFlags;
    }
    m_passed.TD[leaving.number] = typed.text;
    // With the held text gone, offered() reads the store for this step again.
    m_left.erase(leaving.number);
    m_current = leaving.number + 1;
    m_store.set(leaving.answerKey, typed.text);
    if (!leaving.checksKey.isEmpty()) {
        m_store.set(leaving.checksKey, checkGroupText(typed.paymentFlags));
    }
    // m_current has already moved, so a failed sync does not bring the user back to this step.
    return m_store.sync();
}

platform::Result<> WizardRun::confirmPanel(const PanelState& panel) {
    // Unlike confirm(), this leaves m_current where it is, because no step follows the panel.
    Q_ASSERT(m_current == kLastStep);
    for (int i = 0; i < kSettingsTextCount; ++i) {
        m_passed.TD[kFirstSettingsIndex + i] = panel.texts[i];
        m_store.set(answerKey(kFirstSettingsIndex + i), panel.texts[i]);
    }
    m_passed.OptionFlags = panel.options;
    m_store.set(answerKey(kOptionsIndex), checkGroupText(panel.options));
    m_leftPanel.reset();
    return m_store.sync();
}

void WizardRun::leave(const TypedAnswer& typed, int target) {
    Q_ASSERT(m_current != kLastStep && target >= 0 && target <= kLastStep);
    // Replaces anything held for this step from an earlier visit. The panel has its own holder, so
    // this must not be called on the last step.
    m_left[m_current] = typed;
    m_current = target;
}

void WizardRun::leavePanel(const PanelState& panel, int target) {
    Q_ASSERT(m_current == kLastStep && target >= 0 && target <= kLastStep);
    m_leftPanel = panel;
    m_current = target;
}

AnswerTable WizardRun::toWrite(const PanelState& panel) const {
    // Starts from the store rather than m_passed, so steps not confirmed in this run still count.
    // The panel then overrides its part of this copy, and nothing is saved.
    AnswerTable answers = storedAnswers(m_store);
    for (int i = 0; i < kSettingsTextCount; ++i) {
        answers.TD[kFirstSettingsIndex + i] = panel.texts[i];
    }
    answers.OptionFlags = panel.options;
    return answers;
}

// The store is not touched, so after a restart each step offers its stored answer.
void WizardRun::restart() {
    m_current = 0;
    m_passed = AnswerTable{};
    m_left.clear();
    m_leftPanel.reset();
}

std::vector<StepChoice> stepChoices(const platform::SettingsStore& store) {
    std::vector<StepChoice> choices;
    for (int k = 0; k <= kLastStep; ++k) {
        const Step& s = step(k);
        // The panel has several texts instead of one answer, so its first text stands for it.
        const QString key =
            s.input == StepInput::SettingsPanel ? answerKey(kFirstSettingsIndex) : s.answerKey;
        choices.push_back({k, oneLine(stepPrompt(k)), startOf(store.get(key))});
    }
    return choices;
}

namespace {

// The answers of `place` with every `codePoint` taken out of them.
AnswerTable without(AnswerTable answers, int place, char32_t codePoint) {
    const auto takeOut = [codePoint](QString& text) {
        // Built as a string because the code point may need a surrogate pair, which has to be
        // removed as a unit.
        const QString character = QString::fromUcs4(&codePoint, 1);
        text.remove(character);
    };
    if (place == kFactsPage) {
        AdditionalFacts& f = answers.Facts;
        for (QString* fact : {&f.version, &f.mailAddress, &f.homepageUrl, &f.description, &f.iconFile}) {
            takeOut(*fact);
        }
    } else if (place == kLastStep) {
        for (int i = 0; i < kSettingsTextCount; ++i) {
            takeOut(answers.TD[kFirstSettingsIndex + i]);
        }
    } else {
        takeOut(answers.TD[place]);
    }
    return answers;
}

// Joins only the texts of the documents, as a value to compare; nothing is written to disk.
QString documentsText(const AnswerTable& answers) {
    QString text;
    for (const Document& document : composeDocuments(answers, targetPaths(QString(), answers.TD[1]))) {
        text += document.text;
    }
    return text;
}

} // namespace

std::optional<int> placeHolding(const AnswerTable& answers, char32_t codePoint) {
    std::vector<int> holders;
    for (int k = 0; k < kFirstSettingsIndex; ++k) {
        if (holds(answers.TD[k], codePoint)) {
            holders.push_back(k);
        }
    }
    // The panel's texts all belong to one place, so the loop stops at the first hit and lists the
    // last step once.
    for (int i = 0; i < kSettingsTextCount; ++i) {
        if (holds(answers.TD[kFirstSettingsIndex + i], codePoint)) {
            holders.push_back(kLastStep);
            break;
        }
    }
    const AdditionalFacts& f = answers.Facts;
    for (const QString* fact : {&f.version, &f.mailAddress, &f.homepageUrl, &f.description, &f.iconFile}) {
        if (holds(*fact, codePoint)) {
            holders.push_back(kFactsPage);
            break;
        }
    }
    // With one holder or none the answer is settled, and the documents need not be composed.
    if (holders.size() <= 1) {
        return holders.empty() ? std::nullopt : std::optional<int>(holders.front());
    }
    // Several answers hold it: the first one the documents carry, since an answer that goes into
    // none of them (the amount with no registration form, the author's address) is not where the
    // user must mend it.
    const QString written = documentsText(answers);
    // A place counts as carried when taking the character out of it changes the composed text. If
    // places 4 and 9 hold it and the text stays the same without it in 4, the result is 9.
    for (const int place : holders) {
        if (documentsText(without(answers, place, codePoint)) != written) {
            return place;
        }
    }
    // None of the places changes the documents by itself, so the first in step order is given.
    return holders.front();
}

QString placeName(int place) {
    // The facts page is not a step, so it must be handled before stepPrompt() is asked.
    if (place == kFactsPage) {
        return QStringLiteral("追加の情報");
    }
    // The prompt is filled in last, so a percent sign and digit inside it cannot be taken for a
    // marker.
    return QStringLiteral("ステップ %1「%2」").arg(place).arg(oneLine(stepPrompt(place)));
}

} // namespace docwizard

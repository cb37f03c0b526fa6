#pragma once

#include "MessageBox.h"

#include <deque>
#include <optional>
#include <vector>

namespace testsupport {

struct ShownBox {
    QString text;
    platform::Buttons buttons;
    platform::Icon icon;
    std::optional<platform::Answer> defaultAnswer; // unset: the first button
    const QObject* window = nullptr;               // the window the box was to be centred on
    QString extraButton;                           // the caller's own button beside the others
};

// Answers message boxes from a script and records every box it was asked to show. A box that the
// script has no answer for fails the running test and gets the box's safe answer (OK, No, Cancel).
class ScriptedMessageBox final : public platform::MessageBox {
public:
    ScriptedMessageBox& then(platform::Answer answer) {
        m_script.push_back(answer);
        return *this;
    }
    platform::Answer show(const QString& text, platform::Buttons buttons, platform::Icon icon) override;
    platform::Answer showWith(const QString& text, platform::Buttons buttons, platform::Icon icon,
                              const platform::BoxOptions& options) override;

    const std::vector<ShownBox>& shown() const { return m_shown; }
    std::size_t unanswered() const { return m_script.size(); }
    void clear() {
        m_shown.clear();
        m_script.clear();
    }

private:
    std::deque<platform::Answer> m_script;
    std::vector<ShownBox> m_shown;
};

} // namespace testsupport

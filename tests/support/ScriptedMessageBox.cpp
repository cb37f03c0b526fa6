/*
 * Both entry points meet in showWith(), which records the request before it looks at the script,
 * so shown() also lists a box that had no answer. Answers leave the queue from the front, in the
 * order then() added them.
 */
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace testsupport {

platform::Answer ScriptedMessageBox::show(const QString& text, platform::Buttons buttons,
                                          platform::Icon icon) {
    return showWith(text, buttons, icon, {});
}

platform::Answer ScriptedMessageBox::showWith(const QString& text, platform::Buttons buttons,
                                              platform::Icon icon, const platform::BoxOptions& options) {
    m_shown.push_back({text, buttons, icon, options.defaultAnswer, options.window, options.extraButton});
    if (m_script.empty()) {
        ADD_FAILURE() << "unscripted message box: " << text.toStdString();
        // ADD_FAILURE() marks the test failed but does not end it, so the caller still needs an
        // answer.
        switch (buttons) {
        case platform::Buttons::Ok:
            return platform::Answer::Ok;
        case platform::Buttons::YesNo:
            return platform::Answer::No;
        case platform::Buttons::RetryCancel:
            return platform::Answer::Cancel;
        }
    }
    const platform::Answer answer = m_script.front();
    m_script.pop_front();
    return answer;
}

} // namespace testsupport

#pragma once

#include "AnswerTable.h"

#include "SettingsStore.h"

#include <QString>

namespace docwizard {

// The answers as the store keeps them, as a full pass of the wizard would take them: "TD(0)" to
// "TD(29)", the payment boxes of "TD(15)_1" and the options of "TD(30)", read with the defaults
// of the window's check-box groups. `group` is "" for the current answers or a set's group
// ("Titles/..."); the captions are those of the payment boxes. The additional facts come from the
// same group.
AnswerTable storedAnswers(const platform::SettingsStore& store, const QString& group = QString());

} // namespace docwizard

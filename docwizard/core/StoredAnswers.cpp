/*
 * Reads a complete answer table from the settings store, either the current answers or those of a
 * saved title, without changing the store.
 */
#include "StoredAnswers.h"

#include "Steps.h"

namespace docwizard {

AnswerTable storedAnswers(const platform::SettingsStore& store, const QString& group) {
    // The group "Titles/X" turns "TD(0)" into "Titles/X/TD(0)"; an empty group leaves the key
    // bare.
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const auto get = [&](const QString& key) { return store.get(prefix + key); };
    AnswerTable answers;
    for (int k = 0; k < kOptionsIndex; ++k) {
        answers.TD[k] = get(k == kPaymentStep ? paymentTextKey() : answerKey(k));
    }
    // Missing or short digits mean no payment method, but all four output options. The copies need
    // room for six and four flags in the table.
    const std::vector<int> payments = readCheckGroup(get(paymentDigitsKey()), QStringLiteral("000000"));
    std::copy(payments.begin(), payments.end(), answers.PaymentFlags.begin());
    const std::vector<int> options = readCheckGroup(get(answerKey(kOptionsIndex)), QStringLiteral("1111"));
    std::copy(options.begin(), options.end(), answers.OptionFlags.begin());
    answers.PaymentCaptions = paymentCaptions();
    answers.Facts = storedFacts(store, group);
    return answers;
}

} // namespace docwizard

#pragma once

#include "AdditionalFacts.h"

#include <QString>

#include <array>
#include <optional>

namespace docwizard {

// The answers that the wizard collects and the output run reads. Names follow the window's
// own: TD(k) is the answer of step k (23 to 29 the final settings; 30 never holds a value).
struct AnswerTable {
    std::array<QString, 31> TD;
    // Check1(0..5) when OK left step 15: 0 clear, 1 checked.
    std::array<int, 6> PaymentFlags{};
    // Check2(0..3) when the final settings were last saved: 0 clear, 1 checked.
    std::array<int, 4> OptionFlags{};
    // The captions of Check1(0..5), read from the boxes themselves.
    std::array<QString, 6> PaymentCaptions;
    // The facts of the page 追加の情報, and the archive's size as measured when the documents are
    // composed (none when no archive is given or it is not there).
    AdditionalFacts Facts;
    std::optional<qint64> ArchiveBytes;
};

} // namespace docwizard

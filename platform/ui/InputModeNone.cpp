#include "InputMode.h"

namespace platform::detail {

void installSystemInputMode(QWidget*, InputMode) {
    // The input methods of these systems take only the hints, which setInputMode() has given.
}

} // namespace platform::detail

#pragma once

#include <QIcon>

namespace docwizard {

// Quillet's window icon, a quill over a written page: the sizes built into the program from
// dist/icons/com.vantoki.Quillet.svg, which the desktop's menu shows as well.
QIcon quilletIcon();

} // namespace docwizard

#pragma once

#include <QIcon>

namespace docwizard {

// Quillet's window icon: a quill over a written page, drawn at the sizes title bars and task
// bars use, so that the program needs no image files.
QIcon quilletIcon();

} // namespace docwizard

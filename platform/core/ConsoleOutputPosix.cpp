/*
 * Writes through stdio's own stdout and stderr buffers.
 */
#include "ConsoleOutput.h"

#include <cstdio>

namespace platform {

void writeText(StandardStream stream, const QString& text) {
    std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
    // Stops at the first NUL inside the text.
    std::fputs(text.toLocal8Bit().constData(), file);
    std::fflush(file);
}

} // namespace platform

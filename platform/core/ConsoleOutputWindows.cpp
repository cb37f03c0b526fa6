#include "ConsoleOutput.h"

#include <windows.h>

#include <mutex>

namespace platform {

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A GUI program started from a console has no standard handles unless they were redirected: it
// writes into the console of its parent, where the text appears after the prompt the shell has
// already shown. A redirected handle (a pipe, a file) is used as it is.
HANDLE handleOf(StandardStream stream) {
    static std::once_flag attached;
    static HANDLE handles[2] = {GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
    std::call_once(attached, [] {
        if (usable(handles[0]) && usable(handles[1])) {
            return;
        }
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return; // started from Explorer: nobody reads it
        }
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        for (HANDLE& handle : handles) {
            if (!usable(handle)) {
                handle = console;
            }
        }
    });
    return handles[stream == StandardStream::Output ? 0 : 1];
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

} // namespace

void writeText(StandardStream stream, const QString& text) {
    const HANDLE handle = handleOf(stream);
    if (!usable(handle)) {
        return;
    }
    if (isConsole(handle)) {
        // UTF-16 straight to the console, whatever its code page: Japanese stays Japanese.
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    DWORD written = 0;
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    FlushFileBuffers(handle);
}

} // namespace platform

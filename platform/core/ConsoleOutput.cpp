#include "ConsoleOutput.h"

namespace platform {

StandardStreamDevice::StandardStreamDevice(StandardStream stream) : m_stream(stream) {
    open(QIODevice::WriteOnly);
}

qint64 StandardStreamDevice::writeData(const char* data, qint64 size) {
    QByteArray bytes = m_cut + QByteArray(data, qsizetype(size));
    // Keep back a sequence that is not complete yet: a lead byte and fewer continuation bytes
    // than it announces.
    qsizetype end = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: look further back for its lead
        }
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) {
            end = bytes.size() - back;
        }
        break;
    }
    m_cut = bytes.mid(end);
    bytes.truncate(end);
    if (!bytes.isEmpty()) {
        writeText(m_stream, QString::fromUtf8(bytes));
    }
    return size;
}

} // namespace platform

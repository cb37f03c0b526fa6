/*
 * Follows a PDF from its end: the closing mark, the last startxref, the table it points at, then
 * the objects the table lists. The helpers move a shared position forward, so the order of their
 * calls is the order of the text they expect. The first mismatch gives false; only reaching
 * "trailer" gives true.
 */
#include "PdfCompleteness.h"

#include <QByteArray>
#include <QList>

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

// The unsigned number at `at` (after blanks), moving `at` past it; -1 when there is none.
qint64 numberAt(QByteArrayView text, qsizetype& at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    qint64 value = -1;
    // -1 stands until the first digit: "17" goes -1, 1, 17. Digits past 2^40 stay unread, so the
    // product cannot overflow.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < (qint64(1) << 40)) {
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
        ++at;
    }
    return value;
}

// Whether the text at `at` (after blanks) is `word`, moving `at` past it.
bool wordAt(QByteArrayView text, qsizetype& at, QByteArrayView word) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    if (text.sliced(std::min(at, text.size())).startsWith(word)) {
        at += word.size();
        return true;
    }
    return false;
}

} // namespace

bool isCompletePdf(QByteArrayView pdf) {
    qsizetype end = pdf.size();
    while (end > 0 && isBlank(pdf[end - 1])) {
        --end;
    }
    const QByteArrayView body = pdf.first(end);
    if (!body.endsWith("%%EOF")) {
        return false;
    }
    // The last one counts, since a PDF updated by appending holds several.
    qsizetype at = QByteArray::fromRawData(body.data(), body.size()).lastIndexOf("startxref");
    if (at < 0) {
        return false;
    }
    at += 9;
    const qint64 table = numberAt(body, at);
    if (table < 0 || table >= body.size()) {
        return false;
    }
    at = qsizetype(table);
    if (!wordAt(body, at, "xref")) {
        return false;
    }
    // Subsections "first count", each followed by count entries "offset generation n|f".
    for (;;) {
        // Tried on a copy, so that `at` stays put for the numbers when another subsection follows.
        qsizetype next = at;
        if (wordAt(body, next, "trailer")) {
            return true;
        }
        const qint64 first = numberAt(body, at);
        const qint64 count = numberAt(body, at);
        if (first < 0 || count < 0) {
            return false;
        }
        // A count larger than the entries present ends the loop early, as numberAt() gives -1
        // where no digit follows.
        for (qint64 i = 0; i < count; ++i) {
            const qint64 offset = numberAt(body, at);
            const qint64 generation = numberAt(body, at);
            if (offset < 0 || generation < 0) {
                return false;
            }
            // A free entry has no object to look up.
            if (wordAt(body, at, "f")) {
                continue;
            }
            if (!wordAt(body, at, "n") || offset >= body.size()) {
                return false;
            }
            qsizetype object = qsizetype(offset);
            // Each call moves `object` on, so the order matters: in subsection "0 3" the third
            // entry, "0000000074 00000 n", needs "2 0 obj" at byte 74.
            if (numberAt(body, object) != first + i || numberAt(body, object) != generation ||
                !wordAt(body, object, "obj")) {
                return false;
            }
        }
    }
}

} // namespace platform

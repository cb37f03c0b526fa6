/*
 * Gathers a text in memory as code page 932 bytes and hands them to FileReplacement in a single
 * write. The calls go open(), then any number of writeLine() or writeRaw(), then commit(). A
 * non-empty m_error is the failed state that each of them checks first.
 */
#include "TextLineFile.h"

#include "ShiftJis.h"

#include <QDir>

namespace platform {

TextLineFile::TextLineFile(const QString& path) : m_path(path), m_file(path) {}

Result<> TextLineFile::open() {
    if (failed()) {
        return Result<>::failure(m_error);
    }
    if (Result<> opened = m_file.open(); !opened) {
        m_error = opened.message();
        return opened;
    }
    m_opened = true;
    return {};
}

void TextLineFile::write(QStringView text, bool endLine) {
    if (failed()) {
        return;
    }
    if (!m_opened) {
        m_error = QStringLiteral("%1: not open").arg(QDir::toNativeSeparators(m_path));
        m_file.cancel();
        return;
    }
    // The piece is encoded apart from m_bytes, so a refused piece adds none of its bytes.
    const ShiftJis::Encoded encoded = ShiftJis::encode(text);
    if (!encoded.ok()) {
        m_error =
            QStringLiteral("%1: %2 はシフトJISで書けない文字です。")
                .arg(QDir::toNativeSeparators(m_path), ShiftJis::describe(encoded.unmappable->codePoint));
        m_file.cancel();
        return;
    }
    m_bytes += encoded.bytes;
    if (endLine) {
        m_bytes.append("\r\n", 2);
    }
}

void TextLineFile::writeLine(QStringView text) {
    write(text, true);
}

void TextLineFile::writeRaw(QStringView text) {
    write(text, false);
}

Result<> TextLineFile::commit() {
    if (!failed() && !m_opened) {
        m_error = QStringLiteral("%1: not open").arg(QDir::toNativeSeparators(m_path));
    }
    if (failed()) {
        m_file.cancel();
        return Result<>::failure(m_error);
    }
    // Cleared before the write, so that a second commit() fails as not open instead of writing the
    // bytes again.
    m_opened = false;
    Result<> done = m_file.write(m_bytes);
    if (done) {
        done = m_file.commit();
    }
    if (!done) {
        m_error = done.message();
    }
    return done;
}

Result<> TextLineFile::writeWhole(const QString& path, QStringView text) {
    TextLineFile file(path);
    if (Result<> opened = file.open(); !opened) {
        return opened;
    }
    // Needs no check here: a character that cannot be written is kept in m_error, and commit()
    // returns it.
    file.writeRaw(text);
    return file.commit();
}

} // namespace platform

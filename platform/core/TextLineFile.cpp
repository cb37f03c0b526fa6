#include "TextLineFile.h"

#include <QDir>

namespace platform {

TextLineFile::TextLineFile(const QString& path) : m_file(path) {}

TextLineFile::~TextLineFile() {
    if (m_file.isOpen()) {
        m_file.cancelWriting();
    }
}

bool TextLineFile::open() {
    if (failed()) {
        return false;
    }
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString());
        return false;
    }
    m_opened = true;
    return true;
}

void TextLineFile::write(QStringView text, bool endLine) {
    if (failed()) {
        return;
    }
    if (!m_opened) {
        m_error = QStringLiteral("%1: not open").arg(QDir::toNativeSeparators(m_file.fileName()));
        return;
    }
    ShiftJis::Encoded encoded = ShiftJis::encode(text);
    if (!encoded.ok()) {
        m_error = QStringLiteral("%1: %2 はシフトJISで書けない文字です。")
                      .arg(QDir::toNativeSeparators(m_file.fileName()),
                           ShiftJis::describe(encoded.unmappable->codePoint));
        m_file.cancelWriting();
        return;
    }
    if (endLine) {
        encoded.bytes.append("\r\n", 2);
    }
    if (m_file.write(encoded.bytes) != encoded.bytes.size()) {
        m_error =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString());
        m_file.cancelWriting();
    }
}

void TextLineFile::writeLine(QStringView text) {
    write(text, true);
}

void TextLineFile::writeRaw(QStringView text) {
    write(text, false);
}

bool TextLineFile::commit() {
    if (failed()) {
        return false;
    }
    if (!m_opened) {
        m_error = QStringLiteral("%1: not open").arg(QDir::toNativeSeparators(m_file.fileName()));
        return false;
    }
    m_opened = false;
    if (!m_file.commit()) {
        m_error =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString());
        return false;
    }
    return true;
}

bool TextLineFile::writeWhole(const QString& path, QStringView text, QString* errorString) {
    TextLineFile file(path);
    const bool ok = file.open() && (file.writeRaw(text), !file.failed()) && file.commit();
    if (!ok && errorString) {
        *errorString = file.errorString();
    }
    return ok;
}

} // namespace platform

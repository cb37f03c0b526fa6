#pragma once

#include <QString>

namespace platform {

// Where the document writers put their lines. writeLine() ends the text with CR LF; a text that
// holds CR LF of its own thereby becomes several lines. Nothing is trimmed, wrapped or escaped.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void writeLine(QStringView text) = 0;
};

// Collects the lines in memory, so that a document can be composed and checked before any file
// is touched.
class LineBuffer final : public LineSink {
public:
    void writeLine(QStringView text) override {
        m_text += text;
        m_text += QLatin1String("\r\n");
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace platform

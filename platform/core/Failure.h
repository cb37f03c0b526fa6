#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A platform operation that failed, with the system's own message text for it. Thrown only where
// the programs do not guard the operation themselves; a window's event handler catches it at its
// edge and reports it before the program ends.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform

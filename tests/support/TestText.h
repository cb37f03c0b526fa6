#pragma once

#include "ShiftJis.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// A text written in UTF-8 in the test's source, as the programs hold it.
inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The text in code page 932, as the data file and the documents hold it; a character that code
// page 932 cannot hold fails the test that asks.
inline QByteArray sjis(const QString& text) {
    const auto encoded = platform::ShiftJis::encode(text);
    EXPECT_TRUE(encoded.ok()) << text.toStdString();
    return encoded.bytes;
}
inline QByteArray sjis(const char* utf8) {
    return sjis(u(utf8));
}

} // namespace testsupport

#pragma once

#include <QByteArrayView>
#include <QString>

namespace userdb {

// The encodings a Japanese text file or mail part comes in.
enum class JapaneseEncoding { Utf8, ShiftJis, Iso2022Jp, EucJp, Utf16 };

struct DecodedText {
    QString text;
    JapaneseEncoding encoding = JapaneseEncoding::ShiftJis;
    bool ok = true; // false when some bytes were not text in that encoding (U+FFFD stands in)
};

// Decodes a text whose encoding nobody states: UTF-8 or UTF-16 (what Notepad saves as
// "Unicode") with a byte order mark, ISO-2022-JP (its
// escape sequences), any other text that is valid UTF-8, else EUC-JP or Shift_JIS, whichever
// reads as Japanese rather than as a run of half-width katakana (Shift_JIS when both do, as
// Quillet writes it). Every one of them goes through code page 932 as Windows reads it, so a
// character comes out as the Windows programs and the data file hold it.
DecodedText decodeJapaneseText(QByteArrayView bytes);

// The same for a text whose charset a mail names ("ISO-2022-JP", "Shift_JIS", "utf-8",
// "EUC-JP" and their aliases); one it does not know, or none, is detected as above, and so is a
// text whose bytes prove the charset named wrong (eight-bit ISO-2022-JP, UTF-8 that is none).
DecodedText decodeJapaneseText(QByteArrayView bytes, QByteArrayView charset);

} // namespace userdb

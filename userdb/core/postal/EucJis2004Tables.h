#pragma once

#include <cstdint>

// EUC-JIS-2004 as glibc's iconv "EUC-JISX0213" reads it, generated at build time
// (EucJis2004TableGenerator). Entry i reads as kText[kStarts[i]] up to kText[kStarts[i + 1]]: one
// or two characters in UTF-16, none when the sequence is no character.
namespace userdb::eucjis2004 {

constexpr int kTrailBytes = 94;            // A1 to FE
constexpr int kHalfWidthKana = 0;          // 8E xx: entries 0 to 93
constexpr int kPlane1 = kTrailBytes;       // xx yy: then 94 × 94 entries
constexpr int kPlane2 = kPlane1 + 94 * 94; // 8F xx yy: then 94 × 94 more
constexpr int kEntries = kPlane2 + 94 * 94;

extern const std::uint32_t kStarts[kEntries + 1];
extern const char16_t kText[];

} // namespace userdb::eucjis2004

#pragma once

#include <cstdint>

// Code page 932 as Windows reads and writes it, generated at build time from iconv "CP932" by
// Cp932TableGenerator. Only ShiftJis.cpp and its test use them.
namespace platform::ShiftJis::tables {

inline constexpr char16_t kNoCharacter = 0xFFFF; // the byte or pair reads as nothing
inline constexpr char16_t kLeadByte = 0xFFFE;    // in kSingleByte: the first byte of a pair
inline constexpr std::uint16_t kUnmappable = 0xFFFF;

// What one byte reads as.
extern const char16_t kSingleByte[256];
// What a pair reads as: kPairs[pairIndex(lead, trail)] for a lead byte (81 to 9F, E0 to FC).
extern const char16_t kPairs[60 * 256];
// What a code point of the BMP is written as: one byte (below 0x100) or lead << 8 | trail.
extern const std::uint16_t kEncode[65536];

inline int pairIndex(unsigned char lead, unsigned char trail) {
    return (lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31) * 256 + trail;
}

} // namespace platform::ShiftJis::tables

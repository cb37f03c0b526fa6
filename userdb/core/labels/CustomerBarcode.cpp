#include "labels/CustomerBarcode.h"

#include <array>

namespace userdb {

namespace {

// The symbols of the check values 0 to 18: the digits 0 to 9, the hyphen (10) and the control
// codes CC1 to CC8 (11 to 18), as the Japan Post customer barcode manual tabulates them.
constexpr std::array<const char*, 19> kSymbolOfValue = {
    "144", "114", "132", "312", "123", "141", "321", "213", "231", "411",
    "414", "324", "342", "234", "432", "243", "423", "441", "111",
};

constexpr int kHyphenValue = 10;
constexpr int kFillerValue = 14; // CC4
constexpr int kDataPositions = 20;
constexpr char kStartCode[] = "13";
constexpr char kStopCode[] = "31";

struct Encoded {
    int controlCodeValue = -1; // CC1 to CC3 for a letter, -1 for a digit or the hyphen
    int value = 0;             // the digit symbol's value, or 10 for the hyphen
};

std::optional<Encoded> lookUp(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return Encoded{-1, u - u'0'};
    }
    if (u == u'-') {
        return Encoded{-1, kHyphenValue};
    }
    // A to J are CC1 with the digits 0 to 9, K to T CC2 with 0 to 9, U to Z CC3 with 0 to 5.
    if (u >= u'A' && u <= u'Z') {
        const int index = u - u'A';
        return Encoded{11 + index / 10, index % 10};
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> encodeCustomerBarcode(QStringView data) {
    QString bars = QLatin1String(kStartCode);
    int positions = 0;
    int checkSum = 0;
    auto append = [&](int value) {
        bars += QLatin1String(kSymbolOfValue[value]);
        checkSum += value;
        ++positions;
    };

    for (const QChar c : data) {
        if (positions >= kDataPositions) {
            break; // what lies past the data area is never looked at
        }
        const std::optional<Encoded> encoded = lookUp(c);
        if (!encoded) {
            return std::nullopt;
        }
        if (encoded->controlCodeValue >= 0) {
            append(encoded->controlCodeValue);
            // A letter that begins at the last position keeps only its control code there, as the
            // standard does: the data area never grows past 20 positions, so the code stays 67 bars.
            if (positions == kDataPositions) {
                break;
            }
        }
        append(encoded->value);
    }
    while (positions < kDataPositions) {
        append(kFillerValue);
    }
    bars += QLatin1String(kSymbolOfValue[(19 - checkSum % 19) % 19]);
    bars += QLatin1String(kStopCode);
    return bars;
}

} // namespace userdb

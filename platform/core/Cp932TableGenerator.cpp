// Writes the code page 932 tables of ShiftJis.cpp (a C++ source file, the path given as the only
// argument) from the system's iconv "CP932", at build time: a converter call per character costs
// far more than a look-up, and a whole data file is millions of characters.
//
// glibc's CP932 reads every byte sequence as Windows does, except that it refuses the single
// bytes 80, A0 and FD to FF, which Windows reads as U+0080 and U+F8F0 to U+F8F3; no text typed on
// Windows holds them, so they stay errors. It writes the characters that several sequences read
// as with Windows' choice of sequence. It also writes nine characters one way: the JIS forms of
// seven characters that Linux and macOS input methods type (U+301C, U+2016, U+2212, U+00A2,
// U+00A3, U+00AC, U+2014) as the bytes Windows writes for them, which is wanted, and U+00A5 and
// U+203E as 5C and 7E, which read back as "\" and "~" and so are refused here. The checks below
// stop the build when a system's iconv does not behave so; tests/platform compares the tables
// with iconv for every input.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kNoCharacter = 0xFFFF;
constexpr std::uint16_t kLeadByte = 0xFFFE;
constexpr std::uint16_t kUnmappable = 0xFFFF;

// The JIS forms that are written as Windows writes them, though they read back as Windows' forms.
struct JisForm {
    char16_t jis;
    std::uint16_t bytes;
    char16_t readsAs;
};
constexpr JisForm kJisForms[] = {
    {u'\u301C', 0x8160, u'\uFF5E'}, {u'\u2016', 0x8161, u'\u2225'}, {u'\u2212', 0x817C, u'\uFF0D'},
    {u'\u00A2', 0x8191, u'\uFFE0'}, {u'\u00A3', 0x8192, u'\uFFE1'}, {u'\u00AC', 0x81CA, u'\uFFE2'},
    {u'\u2014', 0x815C, u'\u2015'},
};

bool isLead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
int leadIndex(unsigned b) {
    return b <= 0x9F ? int(b) - 0x81 : int(b) - 0xE0 + 31;
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != iconv_t(-1)) {
            iconv_close(m_cd);
        }
    }
    bool valid() const { return m_cd != iconv_t(-1); }
    // The converted bytes, or nothing on an error; `incomplete` tells a cut-off sequence.
    std::optional<std::string> convert(const std::string& in, bool* incomplete = nullptr) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out(16, '\0');
        char* inp = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outp = out.data();
        std::size_t outLeft = out.size();
        if (iconv(m_cd, &inp, &inLeft, &outp, &outLeft) == std::size_t(-1)) {
            if (incomplete) {
                *incomplete = errno == EINVAL;
            }
            return std::nullopt;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

int fail(const char* what) {
    std::fprintf(stderr, "Cp932TableGenerator: %s\n", what);
    return 1;
}

void writeArray(std::FILE* f, const char* declaration, const std::vector<std::uint16_t>& values) {
    std::fprintf(f, "%s = {", declaration);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::fprintf(f, "%s0x%04X,", i % 16 ? "" : "\n", values[i]);
    }
    std::fprintf(f, "\n};\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return fail("usage: Cp932TableGenerator <output.cpp>");
    }
    Converter toUtf16("UTF-16LE", "CP932");
    Converter fromUtf16("CP932", "UTF-16LE");
    if (!toUtf16.valid() || !fromUtf16.valid()) {
        return fail("iconv has no CP932");
    }
    const auto readOne = [&](const std::string& bytes) -> std::optional<char16_t> {
        const auto out = toUtf16.convert(bytes);
        if (!out || out->size() != 2) {
            return std::nullopt;
        }
        return char16_t(std::uint8_t((*out)[0]) | std::uint8_t((*out)[1]) << 8);
    };

    std::vector<std::uint16_t> single(256, kNoCharacter);
    for (unsigned b = 0; b < 256; ++b) {
        bool incomplete = false;
        const std::string in(1, char(b));
        if (const auto c = readOne(in)) {
            single[b] = *c;
        } else if (toUtf16.convert(in, &incomplete), incomplete) {
            single[b] = kLeadByte;
        }
        if ((single[b] == kLeadByte) != isLead(b)) {
            return fail("the lead bytes are not 81 to 9F and E0 to FC");
        }
        if (b < 0x80 && single[b] != b) {
            return fail("a byte from 00 to 7F does not read as itself");
        }
        if (b >= 0xA1 && b <= 0xDF && single[b] != 0xFF61 + (b - 0xA1)) {
            return fail("a byte from A1 to DF does not read as half-width katakana");
        }
    }

    std::vector<std::uint16_t> pairs(60 * 256, kNoCharacter);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLead(lead)) {
            continue;
        }
        for (unsigned trail = 0; trail < 256; ++trail) {
            if (const auto c = readOne(std::string{char(lead), char(trail)})) {
                pairs[std::size_t(leadIndex(lead) * 256 + int(trail))] = *c;
            }
        }
    }
    const auto readBack = [&](std::uint16_t code) -> std::uint16_t {
        return code < 0x100
                   ? single[code]
                   : (isLead(code >> 8) ? pairs[std::size_t(leadIndex(code >> 8) * 256 + (code & 0xFF))]
                                        : kNoCharacter);
    };
    for (const JisForm& form : kJisForms) {
        if (readBack(form.bytes) != form.readsAs) {
            return fail("a Windows form does not read as Windows reads it");
        }
    }

    std::vector<std::uint16_t> encode(65536, kUnmappable);
    for (unsigned c = 0; c < 65536; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue; // a surrogate is no character on its own
        }
        const auto out = fromUtf16.convert(std::string{char(c & 0xFF), char(c >> 8)});
        if (!out || out->empty() || out->size() > 2) {
            continue;
        }
        const auto code =
            std::uint16_t(out->size() == 1 ? std::uint8_t((*out)[0])
                                           : std::uint8_t((*out)[0]) << 8 | std::uint8_t((*out)[1]));
        bool jisForm = false;
        for (const JisForm& form : kJisForms) {
            if (form.jis == c) {
                if (code != form.bytes) {
                    return fail("a JIS form is not written as Windows writes it");
                }
                jisForm = true;
            }
        }
        if (jisForm || readBack(code) == c) {
            encode[c] = code;
        }
    }

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        return fail("cannot write the output file");
    }
    std::fprintf(f, "// Generated by Cp932TableGenerator from iconv \"CP932\"; do not edit.\n"
                    "#include \"Cp932Tables.h\"\n\nnamespace platform::ShiftJis::tables {\n\n");
    writeArray(f, "const char16_t kSingleByte[256]", single);
    writeArray(f, "const char16_t kPairs[60 * 256]", pairs);
    writeArray(f, "const std::uint16_t kEncode[65536]", encode);
    std::fprintf(f, "\n} // namespace platform::ShiftJis::tables\n");
    return std::fclose(f) == 0 ? 0 : fail("cannot write the output file");
}

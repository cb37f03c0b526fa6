#include "postal/EucJis2004.h"

#include <iconv.h>

namespace userdb {

namespace {

iconv_t handleOf(void* handle) {
    return static_cast<iconv_t>(handle);
}

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

} // namespace

EucJis2004Decoder::EucJis2004Decoder() : m_handle(iconv_open("UTF-16LE", "EUC-JISX0213")) {}

EucJis2004Decoder::~EucJis2004Decoder() {
    if (isValid()) {
        iconv_close(handleOf(m_handle));
    }
}

bool EucJis2004Decoder::isValid() const {
    return handleOf(m_handle) != kNoHandle;
}

std::optional<QString> EucJis2004Decoder::decode(QByteArrayView bytes) {
    if (!isValid()) {
        return std::nullopt;
    }
    iconv(handleOf(m_handle), nullptr, nullptr, nullptr, nullptr); // a fresh start for every piece
    // One byte gives at most one UTF-16 unit; JIS X 0213's pairs (a kana with a combining mark)
    // take two units from two bytes.
    QString text(bytes.size() + 2, QChar());
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = std::size_t(text.size()) * 2;
    if (iconv(handleOf(m_handle), &in, &inLeft, &out, &outLeft) == std::size_t(-1) ||
        iconv(handleOf(m_handle), nullptr, nullptr, &out, &outLeft) == std::size_t(-1)) {
        return std::nullopt;
    }
    text.resize(text.size() - qsizetype(outLeft / 2));
    return text;
}

} // namespace userdb

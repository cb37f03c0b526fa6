#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace userdb {

// EUC-JIS-2004, the encoding of the SKK dictionaries: JIS X 0213 in EUC form. ICU has no table
// for it (its "EUC-JP" is JIS X 0208 with vendor rows, and maps A1DD to U+FF0D where JIS X 0213
// has U+2212), so this goes through the C library's EUC-JISX0213 converter.
class EucJis2004Decoder {
public:
    EucJis2004Decoder();
    ~EucJis2004Decoder();
    EucJis2004Decoder(const EucJis2004Decoder&) = delete;
    EucJis2004Decoder& operator=(const EucJis2004Decoder&) = delete;

    bool isValid() const;
    // nullopt when `bytes` are not valid EUC-JIS-2004 (or the converter is missing).
    std::optional<QString> decode(QByteArrayView bytes);

private:
    void* m_handle;
};

} // namespace userdb

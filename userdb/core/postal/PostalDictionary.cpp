/*
 * Answers questions about postal codes from two dictionary files held in memory. The first load()
 * has loadFile choose a copy of each, indexFile note where the candidates of each code lie, and
 * then orders both files' entries in one vector by code. lookup searches that vector by halves and
 * decodes the ranges it finds; the municipality questions share a set built from the same vector
 * on first use. These calls load by themselves, while files() and doubts() report what is already
 * loaded.
 */
#include "postal/PostalDictionary.h"

#include "postal/EucJis2004.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace userdb {

const QString PostalDictionary::kTownFile = QStringLiteral("skk/SKK-JISYO.zipcode");
const QString PostalDictionary::kOfficeFile = QStringLiteral("skk/SKK-JISYO.office.zipcode");

namespace {

enum Source : quint8 { kTown = 0, kOffice = 1 };

// Where an entry's candidates lie in its file's bytes: between the "/" after the code and the
// line's last "/".
struct Indexed {
    quint32 code;
    // Counted from the start of the file's bytes and not a pointer into them, so it stays valid
    // when the array is moved into Impl::files.
    quint32 offset;
    quint32 length;
    Source source;
};

struct LoadedFile {
    PostalDictionaryFile info;
    QByteArray bytes;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "Time-stamp: <04 May 2022>" in the comment lines before the first entry.
QString timeStampOf(const QByteArray& bytes) {
    static const QByteArray kKey = QByteArrayLiteral("Time-stamp:");
    qsizetype line = 0;
    // The header ends at the first line that does not begin with ";", so a stamp further down is
    // not seen.
    while (line < bytes.size() && bytes.at(line) == ';') {
        qsizetype end = bytes.indexOf('\n', line);
        if (end < 0) {
            end = bytes.size();
        }
        const QByteArrayView text(bytes.constData() + line, end - line);
        if (const qsizetype at = text.indexOf(kKey); at >= 0) {
            QByteArrayView value = text.sliced(at + kKey.size()).trimmed();
            if (value.startsWith('<') && value.endsWith('>')) {
                value = value.sliced(1, value.size() - 2);
            }
            return QString::fromLatin1(value);
        }
        line = end + 1;
    }
    return {};
}

// Appends the entries of one file; returns how many lines were entries. A line that is not
// "<7 digits> /<candidates>/" is passed over, as SKK itself passes over what it cannot read.
int indexFile(const QByteArray& bytes, Source source, std::vector<Indexed>& index) {
    int count = 0;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype line = 0;
    while (line < size) {
        const char* newline = static_cast<const char*>(memchr(data + line, '\n', std::size_t(size - line)));
        qsizetype end = newline ? newline - data : size;
        const qsizetype next = end + 1;
        if (end > line && data[end - 1] == '\r') {
            --end;
        }
        // Ten bytes is the shortest entry: seven digits, a blank and two slashes. "1000013 //"
        // gives the length 10 - 1 - 9 = 0; with nine bytes one slash would count as both and the
        // length would wrap below zero.
        if (end - line >= 10 && data[line + 7] == ' ' && data[line + 8] == '/' && data[end - 1] == '/') {
            quint32 code = 0;
            bool digits = true;
            for (int k = 0; k < 7; ++k) {
                digits = digits && isDigit(data[line + k]);
                code = code * 10 + quint32(data[line + k] - '0');
            }
            if (digits) {
                index.push_back({code, quint32(line + 9), quint32(end - 1 - (line + 9)), source});
                ++count;
            }
        }
        line = next;
    }
    return count;
}

// The C locale reads English month names whatever the user's language. A stamp in another form
// gives an invalid date, which callers must test for.
QDate stampDate(const QString& stamp) {
    return QLocale::c().toDate(stamp, QStringLiteral("dd MMM yyyy"));
}

QString shownStamp(const QString& stamp) {
    const QDate date = stampDate(stamp);
    return date.isValid() ? date.toString(QStringLiteral("yyyy年M月d日")) : stamp;
}

// A copy in the user's folder hides the system's: one cut short (a broken download, a piece
// copied by hand) or left from years ago would make later codes "unknown" without a word. A
// monthly dictionary changes by far less than a tenth from one month to the next.
QString doubtAbout(const QString& used, qint64 usedSize, const QString& usedStamp, const QString& other) {
    QFile file(other);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const qint64 otherSize = file.size();
    const QString otherStamp = timeStampOf(file.read(4096));
    QStringList doubts;
    // The division comes first and drops the last digit: for 4,500,005 bytes the limit is 450,000
    // * 9 = 4,050,000, and a used copy below it is doubted.
    if (usedSize < otherSize / 10 * 9) {
        doubts << QStringLiteral(
                      "%1 バイトで、%2 バイトの「%3」よりずっと小さく、途中で切れているおそれがあります")
                      .arg(usedSize)
                      .arg(otherSize)
                      .arg(QDir::toNativeSeparators(other));
    }
    const QDate usedDate = stampDate(usedStamp);
    const QDate otherDate = stampDate(otherStamp);
    // The stamps decide when both parse, otherwise the files' modification times. Equal dates
    // raise no doubt.
    const bool older = usedDate.isValid() && otherDate.isValid()
                           ? usedDate < otherDate
                           : QFileInfo(used).lastModified() < QFileInfo(other).lastModified();
    if (older) {
        doubts << QStringLiteral("%1「%2」より古いものです")
                      .arg(otherDate.isValid() ? shownStamp(otherStamp) + QStringLiteral("版の") : QString(),
                           QDir::toNativeSeparators(other));
    }
    if (doubts.isEmpty()) {
        return {};
    }
    // One arg call with several strings substitutes them in a single pass, so a "%1" within a path
    // is not taken for a placeholder.
    return QStringLiteral(
               "使っている郵便番号辞書「%1」は、%2。新しい辞書を置き直すか、このファイルを削除すると"
               "「%3」が使われます。")
        .arg(QDir::toNativeSeparators(used), doubts.join(QStringLiteral("。また、")),
             QDir::toNativeSeparators(other));
}

QString notInstalledMessage() {
    return QStringLiteral(
               "郵便番号辞書（%1）が見つかりません。\r"
               "Debian のパッケージ skkdic-extra を入れるか、辞書のファイルを %2 に置いてください。")
        .arg(QStringLiteral("SKK-JISYO.zipcode"),
             QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                      QStringLiteral("/skk/")));
}

} // namespace

// What load() leaves for later calls. An index entry names its file by source and its text by
// offset, so it holds only while the bytes it was made from stay unchanged in files.
struct PostalDictionary::Impl {
    bool loaded = false;
    std::optional<QString> failure;
    std::optional<LoadedFile> files[2];
    std::vector<Indexed> index;
    EucJis2004Decoder decoder;
    std::optional<QSet<QString>> municipalities;

    // The first located copy of `name` that reads and holds entries; the reasons of the others.
    void loadFile(const QString& name, Source source, QStringList& problems) {
        const QStringList located = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, name);
        for (qsizetype i = 0; i < located.size(); ++i) {
            const QString& path = located[i];
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
                continue;
            }
            QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
                continue;
            }
            const std::size_t before = index.size();
            index.reserve(before + std::size_t(bytes.size() / 32)); // a line is some 35 bytes
            const int codes = indexFile(bytes, source, index);
            if (codes == 0) {
                index.resize(before);
                problems
                    << QStringLiteral("%1: 郵便番号の行がありません。").arg(QDir::toNativeSeparators(path));
                continue;
            }
            const QString stamp = timeStampOf(bytes);
            // Only the next copy in the search order is compared, whether or not it holds entries;
            // the last copy has none to be compared with.
            const QString doubt =
                i + 1 < located.size() ? doubtAbout(path, bytes.size(), stamp, located[i + 1]) : QString();
            files[source] = LoadedFile{{path, stamp, codes, doubt}, std::move(bytes)};
            return;
        }
    }

    void load() {
        // Set before reading, so that a failed attempt counts too and the folders are not searched
        // again at the next question.
        loaded = true;
        QStringList problems;
        loadFile(kTownFile, kTown, problems);
        loadFile(kOfficeFile, kOffice, problems);
        if (!files[kTown] && !files[kOffice]) {
            failure = problems.isEmpty()
                          ? notInstalledMessage()
                          : QStringLiteral("郵便番号辞書を読めません。\r") + problems.join(QLatin1Char('\r'));
            return;
        }
        // Each file is in code order already, the two together are not: two sorted runs to merge.
        const auto byCode = [](const Indexed& a, const Indexed& b) {
            return a.code < b.code || (a.code == b.code && a.source < b.source);
        };
        // Towns were loaded first, so the office entries form the tail of index. Without a town
        // file this is begin(), without an office file end(), and one of the two runs is empty.
        const auto officeBegin =
            std::find_if(index.begin(), index.end(), [](const Indexed& e) { return e.source == kOffice; });
        // inplace_merge needs both runs sorted, which depends on the files' content, so it is
        // checked first. Either way is stable: lines that repeat a code keep their order in the
        // file.
        if (std::is_sorted(index.begin(), officeBegin, byCode) &&
            std::is_sorted(officeBegin, index.end(), byCode)) {
            std::inplace_merge(index.begin(), officeBegin, index.end(), byCode);
        } else {
            std::stable_sort(index.begin(), index.end(), byCode);
        }
    }

    // The candidates of one entry, or nullopt when its bytes are not EUC-JIS-2004.
    std::optional<QStringList> candidates(const Indexed& entry) {
        const QByteArray& bytes = files[entry.source]->bytes;
        const std::optional<QString> text =
            decoder.decode(QByteArrayView(bytes.constData() + entry.offset, qsizetype(entry.length)));
        if (!text) {
            return std::nullopt;
        }
        QStringList list;
        // "A;x//B" gives A and B: split skips the empty part, and a candidate left empty once its
        // note is cut off is dropped below.
        for (QStringView candidate : QStringView(*text).split(u'/', Qt::SkipEmptyParts)) {
            // An SKK candidate may carry a note after ";".
            if (const qsizetype note = candidate.indexOf(u';'); note >= 0) {
                candidate = candidate.first(note);
            }
            if (!candidate.isEmpty()) {
                list << candidate.toString();
            }
        }
        return list;
    }

    const QSet<QString>& municipalitySet() {
        if (!municipalities) {
            municipalities.emplace();
            for (const Indexed& entry : index) {
                // code % 100 is 0 for 1000000 but 13 for 1000013, which is passed over. An entry
                // that does not decode adds no names and does not fail the question.
                if (entry.source == kTown && entry.code % 100 == 0) {
                    for (const QString& name : candidates(entry).value_or(QStringList())) {
                        municipalities->insert(name);
                    }
                }
            }
        }
        return *municipalities;
    }
};

PostalDictionary::PostalDictionary() : m_impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PostalDictionary::~PostalDictionary() = default;

platform::Result<> PostalDictionary::load() {
    if (!m_impl->loaded) {
        m_impl->load();
    }
    if (m_impl->failure) {
        return platform::Result<>::failure(*m_impl->failure);
    }
    return {};
}

platform::Result<std::vector<PostalEntry>> PostalDictionary::lookup(QStringView digits) {
    if (auto loaded = load(); !loaded) {
        return platform::Result<std::vector<PostalEntry>>::failure(loaded);
    }
    bool ok = digits.size() == 7;
    // Leading zeros vanish here as they do in indexFile: "0600000" and its line both become
    // 600000.
    const quint32 code = ok ? digits.toUInt(&ok) : 0;
    std::vector<PostalEntry> entries;
    // Text that is not a seven-digit number is answered like an unknown code, with an empty list
    // and no failure.
    if (!ok) {
        return entries;
    }
    // Comparing the code alone lets the range take in both sources. It relies on index being
    // ordered by code and then source, which also puts the towns first.
    const auto [first, last] =
        std::equal_range(m_impl->index.begin(), m_impl->index.end(), Indexed{code, 0, 0, kTown},
                         [](const Indexed& a, const Indexed& b) { return a.code < b.code; });
    for (auto it = first; it != last; ++it) {
        const std::optional<QStringList> list = m_impl->candidates(*it);
        // One entry that does not decode fails the whole lookup, even when others under the code
        // were read, so the caller does not get a partial list.
        if (!list) {
            return platform::Result<std::vector<PostalEntry>>::failure(
                QStringLiteral(
                    "郵便番号辞書 %1 の %2 の行を読めません（EUC-JIS-2004 でない文字があります）。")
                    .arg(QDir::toNativeSeparators(m_impl->files[it->source]->info.path), digits.toString()));
        }
        for (const QString& candidate : *list) {
            PostalEntry entry;
            entry.office = it->source == kOffice;
            // An office's candidate is its name, " @ ", and its address.
            const qsizetype at = entry.office ? candidate.indexOf(QStringLiteral(" @ ")) : -1;
            // The separator is three characters long, hence at + 3: in "A @ B" at is 1 and the
            // address starts at 4. An office candidate without it keeps its whole text as the
            // address and has no name.
            if (at >= 0) {
                entry.officeName = candidate.first(at).trimmed();
                entry.address = candidate.sliced(at + 3).trimmed();
            } else {
                entry.address = candidate;
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

bool PostalDictionary::isMunicipality(const QString& address) {
    return load().ok() && m_impl->municipalitySet().contains(address);
}

QString PostalDictionary::municipalityOf(const QString& townAddress) {
    if (!load().ok()) {
        return townAddress;
    }
    const QSet<QString>& set = m_impl->municipalitySet();
    // Going from long to short makes the first hit the longest. 東京都千代田区霞が関 is tried at 10, 9 and 8
    // characters and matches at 7 when 東京都千代田区 is in the set.
    for (qsizetype length = townAddress.size(); length > 0; --length) {
        if (set.contains(townAddress.first(length))) {
            return townAddress.first(length);
        }
    }
    return townAddress;
}

QString PostalDictionary::doubts() {
    QStringList doubts;
    for (const PostalDictionaryFile& file : files()) {
        if (!file.doubt.isEmpty()) {
            doubts << file.doubt;
        }
    }
    return doubts.join(u'\r');
}

std::vector<PostalDictionaryFile> PostalDictionary::files() {
    std::vector<PostalDictionaryFile> list;
    for (const auto& file : m_impl->files) {
        if (file) {
            list.push_back(file->info);
        }
    }
    return list;
}

} // namespace userdb

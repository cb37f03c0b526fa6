#include "records/CsvImport.h"

#include "records/CsvRows.h"
#include "records/SearchFold.h"

#include "ShiftJis.h"

#include <QStringDecoder>

#include <algorithm>

namespace userdb {

namespace {

using ImportResult = platform::Result<CsvImport>;

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

// Cells to text in the file's encoding; a cell that is not valid text gives nothing.
class CellDecoder {
public:
    explicit CellDecoder(CsvEncoding encoding) : m_encoding(encoding) {}
    std::optional<QString> decode(QByteArrayView cell) {
        if (m_encoding == CsvEncoding::Utf8WithBom) {
            return QString::fromUtf8(cell); // the whole file was checked
        }
        if (std::all_of(cell.begin(), cell.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
            return QString::fromLatin1(cell);
        }
        QString text;
        if (!platform::ShiftJis::decode(cell, text)) {
            return std::nullopt;
        }
        return text;
    }

private:
    CsvEncoding m_encoding;
};

QString place(int row, int column, const QString& header) {
    return header.isEmpty()
               ? QStringLiteral("%1 行目 %2 列").arg(row + 1).arg(spreadsheetColumn(column))
               : QStringLiteral("%1 行目 %2 列「%3」").arg(row + 1).arg(spreadsheetColumn(column), header);
}

// Where each column goes: a field (0 to 10), a flag (kScreenFieldCount + k) or nowhere (-1).
struct ColumnMap {
    std::vector<int> target;
    bool anyField = false;
    bool takesCaptions = false;
};

ColumnMap mapColumns(const QStringList& header, const FlagCaptions& captions) {
    std::vector<QString> names; // folded, for field 0 to 10 and then flag 0 to 53
    for (int i = 0; i < kScreenFieldCount; ++i) {
        names.push_back(searchFolded(fieldCaption(i)));
    }
    ColumnMap map;
    const bool noCaptions =
        std::all_of(captions.begin(), captions.end(), [](const QString& c) { return c.isEmpty(); });
    bool exportLayout = header.size() >= kCsvColumnCount;
    for (int i = 0; exportLayout && i < kScreenFieldCount; ++i) {
        exportLayout = searchFolded(header[i]) == names[std::size_t(i)];
    }
    map.takesCaptions = noCaptions && exportLayout;
    for (int k = 0; k < kFlagCount; ++k) {
        const QString& caption = captions[std::size_t(k)];
        names.push_back(searchFolded(map.takesCaptions   ? header[kScreenFieldCount + k]
                                     : caption.isEmpty() ? csvFlagColumnName(k)
                                                         : caption));
    }
    std::vector<bool> taken(names.size(), false);
    for (const QString& cell : header) {
        const QString name = searchFolded(cell);
        int found = -1;
        for (std::size_t t = 0; !name.isEmpty() && t < names.size(); ++t) {
            if (!taken[t] && names[t] == name) {
                found = int(t);
                taken[t] = true;
                break;
            }
        }
        map.anyField = map.anyField || (found >= 0 && found < kScreenFieldCount);
        map.target.push_back(found);
    }
    return map;
}

// What keeps a value out of the data file, but for characters code page 932 lacks.
std::optional<QString> unsavable(QStringView value) {
    if (value.contains(u'"')) {
        return QStringLiteral("「\"」はデータファイルに書けません");
    }
    if (value.contains(u'\r') || value.contains(u'\n')) {
        return QStringLiteral("改行はデータファイルに書けません（値は一行です）");
    }
    return std::nullopt;
}

std::optional<char32_t> unmappable(QStringView value) {
    const auto encoded = platform::ShiftJis::encode(value);
    return encoded.ok() ? std::nullopt : std::optional<char32_t>(encoded.unmappable->codePoint);
}

} // namespace

platform::Result<CsvImport> importCsv(QByteArrayView bytes, const FlagCaptions& captions, int room) {
    CsvImport result;
    if (bytes.startsWith(kUtf8Bom)) {
        bytes = bytes.sliced(kUtf8Bom.size());
    } else if (!isUtf8(bytes)) {
        result.encoding = CsvEncoding::ShiftJis;
    }
    auto parsed = CsvRows::parse(bytes);
    if (!parsed) {
        return ImportResult::failure(parsed.message());
    }
    const CsvRows& rows = parsed.value();
    if (rows.rowCount() == 0) {
        return ImportResult::failure(QStringLiteral("ファイルが空です。"));
    }

    std::vector<CsvProblem> problems;
    const auto problem = [&](int row, int column, const QString& header, const QString& what) {
        problems.push_back({qint64(row) * (qint64(1) << 32) + column,
                            place(row, column, header) + QStringLiteral(": ") + what});
    };
    const QString notText = result.encoding == CsvEncoding::ShiftJis
                                ? QStringLiteral("UTF-8 でもシフトJIS でもないバイトがあります")
                                : QStringLiteral("UTF-8 でないバイトがあります");
    CellDecoder decoder(result.encoding);

    QStringList header;
    for (int c = 0; c < rows.cellCount(0); ++c) {
        std::optional<QString> cell = decoder.decode(rows.cell(0, c));
        if (!cell) {
            problem(0, c, QString(), notText);
        }
        header.append(cell.value_or(QString()).trimmed()); // spaces around a caption do not count
    }
    const ColumnMap map = mapColumns(header, captions);
    if (!map.anyField && problems.empty()) {
        QStringList fields;
        for (int i = 0; i < kScreenFieldCount; ++i) {
            fields.append(fieldCaption(i));
        }
        return ImportResult::failure(
            QStringLiteral("1 行目に項目の見出しがありません。1 行目には、列ごとに項目名（%1）か"
                           "フラグの見出しを書いてください。")
                .arg(fields.join(u'、')));
    }
    if (map.takesCaptions) {
        FlagCaptions taken;
        for (int k = 0; k < kFlagCount; ++k) {
            const int column = kScreenFieldCount + k;
            const QString caption = header[column];
            if (searchFolded(caption) != searchFolded(csvFlagColumnName(k))) {
                taken[std::size_t(k)] = caption;
            }
            if (const auto what = unsavable(caption)) {
                problem(0, column, QString(), *what);
            }
        }
        result.captions = taken;
    }
    std::vector<bool> used(std::size_t(header.size()), false);
    std::vector<int> rowOf; // the file's row of each record

    for (int row = 1; row < rows.rowCount(); ++row) {
        Record record;
        QString flags = clearedFlagString();
        bool empty = true;
        for (int c = 0; c < rows.cellCount(row); ++c) {
            const QByteArrayView bytesOfCell = rows.cell(row, c);
            if (bytesOfCell.isEmpty()) {
                continue;
            }
            empty = false;
            const int target = c < header.size() ? map.target[std::size_t(c)] : -1;
            if (target >= kScreenFieldCount && bytesOfCell.size() == 1 &&
                (bytesOfCell[0] == '0' || bytesOfCell[0] == '1')) {
                flags[target - kScreenFieldCount] = QLatin1Char(bytesOfCell[0]); // most cells of a file
                used[std::size_t(c)] = true;
                continue;
            }
            const QString name = c < header.size() ? header[c] : QString();
            std::optional<QString> value = decoder.decode(bytesOfCell);
            if (!value) {
                problem(row, c, name, notText);
                continue;
            }
            if (c >= header.size()) {
                problem(row, c, name, QStringLiteral("見出しのない列に値があります"));
                continue;
            }
            used[std::size_t(c)] = true;
            if (target < 0) {
                continue;
            }
            if (target >= kScreenFieldCount) {
                const QString flag = searchFolded(value->trimmed()); // "１" typed in full width is 1
                if (flag == u"1") {
                    flags[target - kScreenFieldCount] = u'1';
                } else if (!flag.isEmpty() && flag != u"0") {
                    problem(row, c, name, QStringLiteral("フラグは 0 か 1 です（「%1」）").arg(*value));
                }
                continue;
            }
            if (const auto what = unsavable(*value)) {
                problem(row, c, name, *what);
            }
            record[std::size_t(target)] = std::move(*value);
        }
        if (empty) {
            ++result.emptyRowsSkipped;
            continue;
        }
        record[Field::Flags] = flags;
        result.records.push_back(std::move(record));
        rowOf.push_back(row);
    }

    // Characters code page 932 lacks: one conversion of everything, then a closer look where it fails.
    if (result.encoding != CsvEncoding::ShiftJis) {
        QString all;
        for (const Record& record : result.records) {
            for (int f = 0; f < kScreenFieldCount; ++f) {
                all += record[std::size_t(f)];
            }
        }
        if (result.captions) {
            for (const QString& caption : *result.captions) {
                all += caption;
            }
        }
        if (unmappable(all)) {
            const auto reason = [](char32_t c) {
                return platform::ShiftJis::describe(c) +
                       QStringLiteral(" はデータファイル（シフトJIS）に書けません");
            };
            for (int k = 0; result.captions && k < kFlagCount; ++k) {
                if (const auto c = unmappable((*result.captions)[std::size_t(k)])) {
                    problem(0, kScreenFieldCount + k, QString(), reason(*c));
                }
            }
            std::vector<int> columnOf(kScreenFieldCount, -1);
            for (std::size_t c = 0; c < map.target.size(); ++c) {
                if (map.target[c] >= 0 && map.target[c] < kScreenFieldCount) {
                    columnOf[std::size_t(map.target[c])] = int(c);
                }
            }
            for (std::size_t r = 0; r < result.records.size(); ++r) {
                for (int f = 0; f < kScreenFieldCount; ++f) {
                    if (const auto c = unmappable(result.records[r][std::size_t(f)])) {
                        const int column = columnOf[std::size_t(f)];
                        problem(rowOf[r], column, header[column], reason(*c));
                    }
                }
            }
        }
    }
    if (!problems.empty()) {
        return ImportResult::failure(
            QStringLiteral("次の値を直してから、もう一度読み込んでください。何も読み込んでいません。\r") +
            listProblems(std::move(problems)));
    }
    if (int(result.records.size()) > room) {
        return ImportResult::failure(
            QStringLiteral(
                "このファイルの %1 件を加えると、レコードが %2 件を超えます（加えられるのはあと %3 件です）。"
                "何も読み込んでいません。")
                .arg(result.records.size())
                .arg(kRecordCapacity)
                .arg(room));
    }
    for (int c = 0; c < header.size(); ++c) {
        if (map.target[std::size_t(c)] < 0 && (!header[c].isEmpty() || used[std::size_t(c)])) {
            result.ignoredColumns.append(
                header[c].isEmpty() ? QStringLiteral("%1 列（見出しなし）").arg(spreadsheetColumn(c))
                                    : QStringLiteral("%1 列「%2」").arg(spreadsheetColumn(c), header[c]));
        }
    }
    return result;
}

} // namespace userdb

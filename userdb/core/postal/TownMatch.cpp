#include "postal/TownMatch.h"

#include "postal/AddressText.h"

#include <QStringList>

namespace userdb {

namespace {

using AddressText::isBlank;
using AddressText::isKanjiNumeral;

const char16_t* const kPrefectures[] = {
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県",   u"福島県", u"茨城県",
    u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県", u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県",   u"愛知県", u"三重県",
    u"滋賀県", u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県", u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県",   u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県",
};

// An address as the matcher compares it, with where each of its characters ends in the text
// it was made from.
struct Folded {
    QString text;
    std::vector<qsizetype> sourceEnd;

    void append(QChar c, qsizetype end) {
        text.append(c);
        sourceEnd.push_back(end);
    }
};

QChar foldOne(QChar c) {
    c = AddressText::halfWidth(c);
    if (c >= u'a' && c <= u'z') {
        return QChar(char16_t(c.unicode() - 0x20));
    }
    if (c == u'ヶ' || c == u'が') {
        return u'ケ';
    }
    if (c == u'之' || c == u'の') {
        return u'ノ';
    }
    return c;
}

Folded fold(QStringView text) {
    Folded out;
    for (qsizetype i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        if (isKanjiNumeral(text[i])) {
            qsizetype end = i;
            while (end < text.size() && isKanjiNumeral(text[end])) {
                ++end;
            }
            if (const auto value = AddressText::kanjiNumeralValue(text.sliced(i, end - i))) {
                for (QChar digit : QString::number(*value)) {
                    out.append(digit, end);
                }
                i = end;
                continue;
            }
        }
        out.append(foldOne(text[i]), i + 1);
        ++i;
    }
    return out;
}

// The county part of a municipality after its prefecture: counties hold towns and villages
// only, so "石狩郡当別町" has one and "大和郡山市" has none.
QStringView countyOf(QStringView municipalityAfterPrefecture) {
    if (!(municipalityAfterPrefecture.endsWith(u'町') || municipalityAfterPrefecture.endsWith(u'村'))) {
        return {};
    }
    const qsizetype at = municipalityAfterPrefecture.indexOf(u'郡');
    if (at <= 0 || at + 1 >= municipalityAfterPrefecture.size() - 1) {
        return {};
    }
    return municipalityAfterPrefecture.first(at + 1);
}

// The designated city before a ward of a municipality after its prefecture: "千葉市" of
// "千葉市稲毛区". Tokyo's wards ("千代田区") have none.
QStringView designatedCityOf(QStringView municipalityAfterPrefecture) {
    if (!municipalityAfterPrefecture.endsWith(u'区')) {
        return {};
    }
    const qsizetype at = municipalityAfterPrefecture.lastIndexOf(u'市');
    if (at <= 0 || at + 1 >= municipalityAfterPrefecture.size() - 1) {
        return {};
    }
    return municipalityAfterPrefecture.first(at + 1);
}

// The ways a user may write `address`: whole, without its prefecture, without its county or the
// designated city before its ward, without both.
QStringList writings(const QString& address, const QString& municipality) {
    const QStringView prefecture = prefectureOf(address);
    const QStringView afterPrefecture = QStringView(address).sliced(prefecture.size());
    QStringView county, city;
    if (municipality.startsWith(prefecture)) {
        const QStringView own = QStringView(municipality).sliced(prefecture.size());
        county = countyOf(own);
        city = designatedCityOf(own);
    }
    QStringList list{address, afterPrefecture.toString()};
    for (const QStringView leftOut : {county, city}) {
        if (!leftOut.isEmpty() && afterPrefecture.startsWith(leftOut)) {
            const QString without = afterPrefecture.sliced(leftOut.size()).toString();
            list << prefecture.toString() + without << without;
        }
    }
    list.removeAll(QString());
    list.removeDuplicates();
    return list;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Where `name` (folded) ends in `address` (folded) when the address begins with it; -1 otherwise.
qsizetype matchEnd(const Folded& address, const QString& name) {
    if (name.isEmpty() || !address.text.startsWith(name)) {
        return -1;
    }
    if (isDigit(name.back()) && address.text.size() > name.size() && isDigit(address.text[name.size()])) {
        return -1;
    }
    return address.sourceEnd[std::size_t(name.size() - 1)];
}

} // namespace

QStringView prefectureOf(QStringView address) {
    for (const char16_t* prefecture : kPrefectures) {
        const QStringView name(prefecture);
        if (address.startsWith(name)) {
            return address.first(name.size());
        }
    }
    return {};
}

AddressSplit splitAtTown(QStringView address, const std::vector<TownName>& towns) {
    const Folded folded = fold(address);
    AddressSplit best;
    auto tryName = [&](const QString& name, const QString& municipality, AddressSplit::Found found) {
        for (const QString& writing : writings(name, municipality)) {
            const qsizetype end = matchEnd(folded, fold(writing).text);
            if (end >= 0 && (best.found != found || end > best.restAt)) {
                best = {found, end, name};
            }
        }
    };
    for (const TownName& town : towns) {
        tryName(town.address, town.municipality, AddressSplit::Found::Town);
    }
    if (best.found == AddressSplit::Found::Nothing) {
        for (const TownName& town : towns) {
            tryName(town.municipality, town.municipality, AddressSplit::Found::Municipality);
        }
    }
    return best;
}

} // namespace userdb

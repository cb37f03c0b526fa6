#include "postal/TownMatch.h"

#include "postal/AddressText.h"

#include <QStringList>

#include <algorithm>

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

// Where `name` (folded) ends in `address` (folded) when the address has it at `at`; -1 otherwise.
qsizetype matchEnd(const Folded& address, const QString& name, qsizetype at = 0) {
    const QStringView text = QStringView(address.text).sliced(at);
    if (name.isEmpty() || !text.startsWith(name)) {
        return -1;
    }
    if (isDigit(name.back()) && text.size() > name.size() && isDigit(text[name.size()])) {
        return -1;
    }
    return address.sourceEnd[std::size_t(at + name.size() - 1)];
}

// Kyoto's towns are known by the street corner they lie at: "堺町通夷川下る亀屋町" is 亀屋町 on
// 堺町通 below 夷川, and a user may name another corner of the same town, write 下ル for 下る, or
// leave the corner out. The corner ends in one of these.
const char16_t* const kDirections[] = {u"上る",   u"上ル",   u"上がる", u"上ガル", u"下る",
                                       u"下ル",   u"下がる", u"下ガル", u"東入",   u"西入",
                                       u"東入る", u"西入る", u"東入ル", u"西入ル"};

const QStringList& foldedDirections() {
    static const QStringList kFolded = [] {
        QStringList list;
        for (const char16_t* direction : kDirections) {
            list << fold(QStringView(direction)).text;
        }
        return list;
    }();
    return kFolded;
}

// Where the last direction word of folded `text` ends, or -1.
qsizetype afterLastDirection(QStringView text) {
    qsizetype end = -1;
    for (const QString& word : foldedDirections()) {
        if (const qsizetype at = text.lastIndexOf(word); at >= 0) {
            end = std::max(end, at + word.size());
        }
    }
    return end;
}

// A street corner, folded: where on a street ("烏丸通二条下る", "堺町通竹屋町下ル", also without
// 通 as many write it, "河原町三条上ル").
bool isStreetCorner(QStringView text) {
    for (const QString& word : foldedDirections()) {
        if (text.size() > word.size() && text.endsWith(word)) {
            return true;
        }
    }
    return false;
}

// The town's own name, folded, without the street corner the dictionary puts before it.
QStringView ownTownName(QStringView town) {
    const qsizetype street = town.indexOf(u'通');
    const qsizetype end = afterLastDirection(town);
    return street >= 0 && end > street + 1 && end < town.size() ? town.sliced(end) : town;
}

// Sapporo's "北一条西" and the like, as they are often written: "北1西".
QString withoutJo(const QString& foldedTown) {
    static const QString kSides = QStringLiteral("東西南北");
    const qsizetype jo = foldedTown.indexOf(u'条');
    if (foldedTown.size() < 4 || jo != foldedTown.size() - 2 || !kSides.contains(foldedTown.front()) ||
        !kSides.contains(foldedTown.back())) {
        return {};
    }
    for (qsizetype i = 1; i < jo; ++i) {
        if (!isDigit(foldedTown[i])) {
            return {};
        }
    }
    return QString(foldedTown).remove(jo, 1);
}

// Where a town's name ends in the folded address when it is written after its municipality
// (any of its writings) with something the dictionary leaves out between them: 大字 or 字, a
// street corner of Kyoto, or nothing before a shorter writing of the town; -1 when it is not.
qsizetype townAfterMunicipality(const Folded& address, const TownName& town) {
    if (town.address.size() <= town.municipality.size() || !town.address.startsWith(town.municipality)) {
        return -1;
    }
    const QStringView part = QStringView(town.address).sliced(town.municipality.size());
    const QString whole = fold(part).text;
    QStringList names{whole, ownTownName(whole).toString(), withoutJo(whole)};
    names.removeAll(QString());
    names.removeDuplicates();
    const QString& text = address.text;
    qsizetype best = -1;
    const auto nameAt = [&](qsizetype at, const QString& name) {
        best = std::max(best, matchEnd(address, name, at));
    };
    for (const QString& writing : writings(town.municipality, town.municipality)) {
        const QString city = fold(writing).text;
        if (city.isEmpty() || !text.startsWith(city)) {
            continue;
        }
        const qsizetype m = city.size();
        for (const QString& name : names) {
            for (const QStringView skipped : {QStringView(), QStringView(u"大字"), QStringView(u"字")}) {
                if (QStringView(text).sliced(m).startsWith(skipped)) {
                    nameAt(m + skipped.size(), name);
                }
            }
            for (qsizetype at = text.indexOf(name, m + 1); at > m; at = text.indexOf(name, at + 1)) {
                if (isStreetCorner(QStringView(text).sliced(m, at - m))) {
                    nameAt(at, name);
                }
            }
        }
    }
    return best;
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
        if (const qsizetype end = townAfterMunicipality(folded, town);
            end >= 0 && (best.found != AddressSplit::Found::Town || end > best.restAt)) {
            best = {AddressSplit::Found::Town, end, town.address};
        }
    }
    if (best.found == AddressSplit::Found::Nothing) {
        for (const TownName& town : towns) {
            tryName(town.municipality, town.municipality, AddressSplit::Found::Municipality);
        }
    }
    return best;
}

} // namespace userdb

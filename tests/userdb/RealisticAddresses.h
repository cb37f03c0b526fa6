#pragma once

// Addresses as a mailing list holds them: first lines of 10 to 32 characters, full- and
// half-width, building names with room numbers, long names; for the tests and pictures of labels
// on sheets.
#include "labels/AddressLabel.h"

#include <QString>
#include <QStringList>

#include <array>

namespace testsupport {

struct RealisticAddress {
    const char* postalCode;
    const char* address1;
    const char* address2;
};

inline const std::array<RealisticAddress, 18> kRealisticAddresses{{
    {"100-0013", "東京都千代田区霞が関", "1丁目3番2号 郵便プラザ503室"},
    {"530-0001", "大阪府大阪市北区梅田3-1-3", "ノースゲートビルディング19階"},
    {"060-0001", "北海道札幌市中央区北一条西二丁目", "1番地 札幌時計台ビル 8F"},
    {"980-0021", "宮城県仙台市青葉区中央1-10-1", "ｱｴﾙ21F ｻﾝﾌﾟﾙ商事 仙台支店"},
    {"604-8005", "京都府京都市中京区河原町通三条上る恵比須町", "427番地 京都朝日会館ビル三階"},
    {"450-6001", "愛知県名古屋市中村区名駅一丁目１番４号", "ＪＲセントラルタワーズ１５階"},
    {"330-6090", "埼玉県さいたま市中央区新都心11-2", "ランド・アクシス・タワー 32階 3201号室"},
    {"812-0011", "福岡県福岡市博多区博多駅前", "2-1-1 福岡朝日ビル 5F 501"},
    {"900-0006", "沖縄県那覇市おもろまち", "4-3-8"},
    {"263-0023", "千葉県千葉市稲毛区緑町", "1丁目8番1号"},
    {"160-0023", "東京都新宿区西新宿２丁目８番１号", "ｸﾞﾗﾝﾄﾞﾒｿﾞﾝ西新宿ｻｳｽ棟1203号室"},
    {"231-0062", "神奈川県横浜市中区桜木町1-1-7", "ヒューリックみなとみらい 1201"},
    {"730-0011", "広島県広島市中区基町", "6-7LプラザB106"},
    {"891-5301", "鹿児島県鹿児島郡十島村悪石島", ""},
    {"950-0078", "新潟県新潟市中央区万代島5番1号", "万代島ビル 24F ｲﾝﾌｫﾒｰｼｮﾝｾﾝﾀｰ気付"},
    {"150-0002", "東京都渋谷区渋谷2-21-1", "渋谷ヒカリエ Shibuya Hikarie 34F"},
    {"170-6090", "東京都豊島区東池袋三丁目１番１号",
     "サンシャインシティ・ワールドインポートマートビル９階　総務部受付"},
    {"330-8669", "埼玉県さいたま市大宮区桜木町１丁目７番地５ソニックシティビル", "２０階"},
}};

inline const QStringList& realisticNames() {
    static const QStringList names{
        QStringLiteral("山田　太郎"),
        QStringLiteral("佐藤　花子"),
        QStringLiteral("長谷川　美由紀"),
        QStringLiteral("John Smith"),
        QStringLiteral("株式会社サンプル商事　総務部　鈴木　一郎"),
        QStringLiteral("勅使河原　三郎"),
        QStringLiteral("ﾀﾅｶ ｹﾝｲﾁ"),
    };
    return names;
}

// Record `i` of a list of as many as needed: the addresses in turn, the names in another order.
inline userdb::LabelText realisticLabel(int i) {
    const RealisticAddress& a = kRealisticAddresses[std::size_t(i) % kRealisticAddresses.size()];
    userdb::LabelText text;
    text.postalCode = QString::fromUtf8(a.postalCode);
    text.address1 = QString::fromUtf8(a.address1);
    text.address2 = QString::fromUtf8(a.address2);
    text.name = realisticNames()[(i * 3 + i / 16) % realisticNames().size()];
    // The postal code's digits and an address number that the code carries.
    text.barcodeData = QString(text.postalCode).remove(u'-') +
                       QStringLiteral("%1-%2-%3").arg(i % 9 + 1).arg(i % 17 + 1).arg(i % 300);
    return text;
}

} // namespace testsupport

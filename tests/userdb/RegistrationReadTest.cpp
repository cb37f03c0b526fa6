// Taking in registrations without the window: the forms as users fill them in, from text files
// in each encoding, mail messages and a mailbox, into records by the rules of the import.
#include "FileSizeLimit.h"
#include "MemoryLimit.h"
#include "PostalFolders.h"
#include "TestText.h"

#include "ShiftJis.h"
#include "postal/BarcodeFromAddress.h"
#include "postal/PostalDictionary.h"
#include "records/FlowedText.h"
#include "records/ForwardedSender.h"
#include "records/HtmlText.h"
#include "records/JapaneseText.h"
#include "records/RegistrationAnswers.h"
#include "records/RegistrationForm.h"
#include "records/RegistrationImport.h"
#include "records/RegistrationSources.h"

#include <QFile>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace userdb;
using testsupport::u;

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(REGISTRATION_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

const QDate kReadOn(2026, 12, 20);

// A build without GMime reads a mail file as text.
#ifdef ROSTERA_WITHOUT_MIME
#define SKIP_WITHOUT_MIME() GTEST_SKIP() << "built without GMime"
#else
#define SKIP_WITHOUT_MIME() (void)0
#endif

class Registrations : public ::testing::Test {
protected:
    std::vector<Registration> read(const char* file, const RecordTable& table) {
        const std::vector<RegistrationSource> sources =
            readRegistrationSources(fixture(file), QString::fromUtf8(file));
        return readRegistrations(sources, {table, m_captions, m_dictionary, kReadOn});
    }
    Registration readOne(const char* file) {
        const std::vector<Registration> all = read(file, m_table);
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Registration{} : all.front();
    }
    QString barcodeOf(const Record& r) {
        const auto derived =
            barcodeFromAddress(m_dictionary, r[Field::PostalCode], r[Field::Address1], r[Field::Address2]);
        return derived ? derived->data : QString();
    }

    testsupport::PostalFolders m_folders = testsupport::PostalFolders::system();
    PostalDictionary m_dictionary;
    RecordTable m_table;
    FlagCaptions m_captions = [] {
        FlagCaptions c;
        c[3] = QStringLiteral("Quillet");
        return c;
    }();
};

TEST(JapaneseText, DetectsEachEncodingOfOneForm) {
    const struct {
        const char* file;
        JapaneseEncoding encoding;
    } cases[] = {
        {"plain-sjis.txt", JapaneseEncoding::ShiftJis},
        {"plain-utf8.txt", JapaneseEncoding::Utf8},
        {"plain-utf8-bom.txt", JapaneseEncoding::Utf8},
        {"plain-iso2022jp.txt", JapaneseEncoding::Iso2022Jp},
        {"plain-eucjp.txt", JapaneseEncoding::EucJp},
        // What Notepad saves as "Unicode".
        {"plain-utf16.txt", JapaneseEncoding::Utf16},
    };
    const QString expected = decodeJapaneseText(fixture("plain-sjis.txt")).text;
    ASSERT_TRUE(expected.startsWith(u("★ソフト名")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const DecodedText decoded = decodeJapaneseText(fixture(c.file));
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_TRUE(decoded.ok);
        // ISO-2022-JP has no half-width katakana: mail programs send "､" as "、".
        QString text = decoded.text;
        if (c.encoding == JapaneseEncoding::Iso2022Jp) {
            text.replace(u'、', u'､');
        }
        EXPECT_EQ(text, expected);
    }
}

TEST(JapaneseText, TakesCharactersAsWindowsHoldsThem) {
    // JIS X 0208 1-33 "〜" in ISO-2022-JP and EUC-JP, and U+301C typed in UTF-8: all U+FF5E.
    EXPECT_EQ(decodeJapaneseText(QByteArray("\x1b$B!A\x1b(B")).text, u("～"));
    EXPECT_EQ(decodeJapaneseText(QByteArray("\xa1\xc1\xa4\xa2"), "EUC-JP").text, u("～あ"));
    EXPECT_EQ(decodeJapaneseText(u("1〜3").toUtf8()).text, u("1～3"));
    // A half-width katakana in EUC-JP and through ISO-2022-JP's ESC ( I.
    EXPECT_EQ(decodeJapaneseText(QByteArray("\x8e\xb1"), "euc-jp").text, u("ｱ"));
    EXPECT_EQ(decodeJapaneseText(QByteArray("\x1b(I1\x1b(B"), "ISO-2022-JP").text, u("ｱ"));
    // A charset named wrongly, as the bytes prove: read as what they are.
    const QByteArray sjis = platform::ShiftJis::encode(u("山田 太郎")).bytes;
    const QByteArray utf8 = u("山田 太郎").toUtf8();
    for (const auto& [bytes, named, is] : {std::tuple{sjis, "ISO-2022-JP", JapaneseEncoding::ShiftJis},
                                           std::tuple{sjis, "UTF-8", JapaneseEncoding::ShiftJis},
                                           std::tuple{utf8, "iso-2022-jp", JapaneseEncoding::Utf8}}) {
        SCOPED_TRACE(named);
        const DecodedText decoded = decodeJapaneseText(bytes, named);
        EXPECT_EQ(decoded.text, u("山田 太郎"));
        EXPECT_EQ(decoded.encoding, is);
        EXPECT_TRUE(decoded.ok);
    }
    // JIS X 0212 has no place in code page 932: not text the data file can hold.
    const DecodedText supplementary = decodeJapaneseText(QByteArray("\x8f\xb0\xa1"), "EUC-JP");
    EXPECT_FALSE(supplementary.ok);
    EXPECT_TRUE(supplementary.text.contains(QChar(0xFFFD)));
}

struct FormCase {
    const char* file;
    const char* name;
    const char* reading;
    const char* userId;
    const char* email;
    const char* phone;
    const char* postalCode;
    const char* address1;
    const char* address2;
    const char* comment;
    const char* other;
};

const char* const kTaroOther = "2026/12/20 登録用紙　入手先：Vector　支払方法：郵便振替　金額：500円";

// The answers on the lines under the prompts, in every encoding.
const char* const kPlainFiles[] = {"plain-sjis.txt",      "plain-utf8.txt",  "plain-utf8-bom.txt",
                                   "plain-iso2022jp.txt", "plain-eucjp.txt", "plain-utf16.txt"};
const FormCase kPlain = {"",
                         "山田 太郎",
                         "ﾔﾏﾀﾞ ﾀﾛｳ",
                         "",
                         "taro@example.jp",
                         "03-1234-5678",
                         "100-0013",
                         "東京都千代田区霞が関1丁目3番2号",
                         "郵便プラザ503室",
                         "便利に使っています。 次の版も楽しみです。",
                         kTaroOther};

const FormCase kForms[] = {
    // On the prompts' own lines; the reading after a slash; full-width ID, e-mail, telephone and
    // code; the code and the address on one line.
    {"on-prompt-sjis.txt", "佐藤 花子", "ｻﾄｳ ﾊﾅｺ", "QL-010", "hanako@example.com", "045-111-2222", "154-0023",
     "東京都世田谷区若林3-1", "", "ありがとう", "2026/12/20 登録用紙"},
    // Quoted with "> " between a greeting and a signature; the reading on the next line; a code
    // without its hyphen on a line of its own.
    {"quoted-utf8.txt", "鈴木一郎", "ｽｽﾞｷｲﾁﾛｳ", "", "ichiro@example.net", "", "920-0381",
     "石川県金沢市中屋1-2", "", "", "2026/12/20 登録用紙"},
    // Quoted with ">> ", rules deleted, a blank line before the name, the address on three lines.
    {"loose-eucjp.txt", "高橋 次郎", "ﾀｶﾊｼ ｼﾞﾛｳ", "", "jiro@example.org", "", "104-0032",
     "東京都中央区八丁堀2-1", "ABCビル 4階", "特になし", "2026/12/20 登録用紙"},
    // The reading after a blank, in katakana; the e-mail after a colon; a full-width code and
    // address on the prompt's line; an amount without its unit.
    {"spaced-utf8.txt", "中村 五郎", "ﾅｶﾑﾗ ｺﾞﾛｳ", "", "goro@example.jp", "", "154-0023",
     "東京都世田谷区若林３－１", "", "", "2026/12/20 登録用紙　金額：1000円"},
    // Quoted with "| ", prompts shortened and reworded ("★お名前（ふりがな）", "★メール:",
    // "★ＴＥＬ", "★住所"), the code after a "〒 " on the address's line.
    {"reworded-iso2022jp.txt", "伊藤 三郎", "ｲﾄｳ ｻﾌﾞﾛｳ", "", "saburo@example.jp", "(06)6111-2222", "100-0013",
     "東京都千代田区霞が関1-3-2", "", "", "2026/12/20 登録用紙"},
    // Typed with an input method: the kana mode's "ー" in the number and the code, "〒" and an
    // ideographic blank before a full-width code, the amount typed before Quillet's "円", "なし"
    // for the ID.
    {"ime-dashes-sjis.txt", "佐藤 花子", "ｻﾄｳ ﾊﾅｺ", "", "hanako@example.com", "045-111-2222", "154-0023",
     "東京都世田谷区若林3-1", "", "", "2026/12/20 登録用紙　支払方法：銀行振込　金額：500円"},
    // The reading after a middle dot; a minus sign and a hyphen in the number; "なし" for the
    // e-mail; "￥500".
    {"dot-reading-utf8.txt", "鈴木一郎", "ｽｽﾞｷｲﾁﾛｳ", "", "", "03-1234-5678", "920-0381",
     "石川県金沢市中屋1-2", "", "", "2026/12/20 登録用紙　金額：500円"},
    // The reading above the name; the long vowel mark in the ID and the number; "500-".
    {"reading-above-iso2022jp.txt", "伊藤 三郎", "ｲﾄｳ ｻﾌﾞﾛｳ", "QL-0012", "saburo@example.jp", "03-1111-2222",
     "100-0013", "東京都千代田区霞が関1-3-2", "", "", "2026/12/20 登録用紙　金額：500円"},
    // Each answer labelled as on a paper form, the reading first; "持っていません"; "500円也".
    {"labelled-eucjp.txt", "加藤 七郎", "ｶﾄｳ ｼﾁﾛｳ", "", "shichiro@example.jp", "03-7777-8888", "100-0013",
     "東京都千代田区霞が関1-3-2", "", "", "2026/12/20 登録用紙　金額：500円"},
    // The reading inside the brackets with a label of its own.
    {"reading-label-utf8.txt", "佐藤 花子", "ｻﾄｳ ﾊﾅｺ", "", "hanako@example.com", "045-111-2222", "154-0023",
     "東京都世田谷区若林3-1", "", "", "2026/12/20 登録用紙　入手先：雑誌　支払方法：銀行振込"},
    // The e-mail with a word after it, in full-width letters.
    {"address-with-words-sjis.txt", "佐藤 花子", "ｻﾄｳ ﾊﾅｺ", "", "hanako@example.com", "045-111-2222",
     "154-0023", "東京都世田谷区若林3-1", "", "", "2026/12/20 登録用紙　入手先：雑誌　支払方法：銀行振込"},
    // A comment of two paragraphs two blank lines apart, its rule below them.
    {"paragraphs-sjis.txt", "池田 十三", "ｲｹﾀﾞ ｼﾞｭｳｿﾞｳ", "", "juzo@example.jp", "", "100-0013",
     "東京都千代田区霞が関1-3-2", "", "一つ目の感想です。 二つ目は質問です。", "2026/12/20 登録用紙"},
};

TEST_F(Registrations, ReadsTheFormsAsUsersFillThemIn) {
    std::vector<FormCase> cases(std::begin(kForms), std::end(kForms));
    for (const char* file : kPlainFiles) {
        cases.push_back(kPlain);
        cases.back().file = file;
    }
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Registration r = readOne(c.file);
        ASSERT_TRUE(r.hasForm);
        EXPECT_EQ(r.source, QString::fromUtf8(c.file));
        EXPECT_EQ(r.record[Field::Name], u(c.name));
        EXPECT_EQ(r.record[Field::Reading], u(c.reading));
        EXPECT_EQ(r.record[Field::UserId], u(c.userId));
        EXPECT_EQ(r.record[Field::Mail], u(c.email));
        EXPECT_EQ(r.record[Field::Phone], u(c.phone));
        EXPECT_EQ(r.record[Field::PostalCode], u(c.postalCode));
        EXPECT_EQ(r.record[Field::Address1], u(c.address1));
        EXPECT_EQ(r.record[Field::Address2], u(c.address2));
        EXPECT_EQ(r.record[Field::Remark], u(c.comment));
        EXPECT_EQ(r.record[Field::Other], u(c.other));
        EXPECT_FALSE(r.record[Field::Barcode].isEmpty());
        EXPECT_EQ(r.record[Field::Barcode], barcodeOf(r.record));
        EXPECT_EQ(r.software, QStringLiteral("Quillet"));
        EXPECT_EQ(r.flag, 3);
        EXPECT_EQ(r.record[Field::Flags], QString(3, u'0') + u'1' + QString(50, u'0'));
        EXPECT_EQ(r.choice, RegistrationChoice::Add);
        EXPECT_TRUE(r.canAdd());
        for (const RegistrationIssue& issue : r.issues) {
            ADD_FAILURE() << issue.text.toStdString();
        }
    }
}

TEST_F(Registrations, DerivesTheBarcodeByTheRulesOfTheAddress) {
    // The README's example: 100-0013, 1丁目3番2号 郵便プラザ503室.
    EXPECT_EQ(readOne("plain-sjis.txt").record[Field::Barcode], QStringLiteral("10000131-3-2-503"));
}

TEST_F(Registrations, TextWithoutAFormIsListedAndAddsNothing) {
    const Registration r = readOne("no-form.txt");
    EXPECT_FALSE(r.hasForm);
    EXPECT_FALSE(r.canAdd());
    EXPECT_EQ(r.choice, RegistrationChoice::Skip);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].text, u("登録用紙がありません。"));
    RecordTable table;
    const auto taken = takeRegistrations({r}, table);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken->added, 0);
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(Registrations, ReadingsFollowTheWidthOfTheTablesReadings) {
    RecordTable fullWidth;
    Record existing;
    existing[Field::Reading] = u("サトウ ハナコ");
    fullWidth.appendRecord(existing);
    EXPECT_EQ(read("plain-sjis.txt", fullWidth).front().record[Field::Reading], u("ヤマダ　タロウ"));
    RecordTable halfWidth;
    existing[Field::Reading] = u("ｻﾄｳ ﾊﾅｺ");
    halfWidth.appendRecord(existing);
    EXPECT_EQ(read("plain-sjis.txt", halfWidth).front().record[Field::Reading], u("ﾔﾏﾀﾞ ﾀﾛｳ"));
}

TEST_F(Registrations, MailMessagesOfEachKind) {
    SKIP_WITHOUT_MIME();
    const struct {
        const char* file;
        const char* source;
        const char* name;
        const char* email;
        const char* address1;
    } cases[] = {
        // ISO-2022-JP in base64, the subject an encoded word, the e-mail only in From, and "〜"
        // of the JIS mail as Windows holds it.
        {"iso2022jp-base64.eml", "iso2022jp-base64.eml「ユーザー登録」", "佐藤 花子", "hanako@example.com",
         "東京都世田谷区若林3～1"},
        {"utf8-qp.eml", "utf8-qp.eml「登録します」", "山田 太郎", "taro@example.jp",
         "東京都千代田区霞が関1丁目3番2号"},
        // The form as a Shift_JIS attachment "記入書式.txt"; the body a greeting.
        {"attachment.eml", "attachment.eml「登録」", "鈴木一郎", "ichiro@example.net",
         "東京都千代田区霞が関1丁目3番2号"},
        // Forwarded as a message/rfc822 attachment, the e-mail the form's, not the forwarder's.
        {"forwarded.eml", "forwarded.eml「Fwd: 登録」", "田中 四郎", "shiro@example.jp",
         "東京都千代田区霞が関1丁目3番2号"},
        // multipart/alternative: the form of the plain text, not the HTML's.
        {"alternative.eml", "alternative.eml「registration」", "高橋 次郎", "jiro@example.org",
         "東京都千代田区霞が関1丁目3番2号"},
        // The form attached by Outlook as Notepad saved it in "Unicode", without a charset.
        {"attachment-utf16.eml", "attachment-utf16.eml「登録」", "小川 二十", "hatachi@example.jp",
         "東京都千代田区霞が関1丁目3番2号"},
        // The From of a docomo phone whose address RFC 5322 allows only quoted.
        {"docomo-dots.eml", "docomo-dots.eml「登録」", "小林 七海", "nanami..k.@docomo.ne.jp",
         "東京都千代田区霞が関1丁目3番2号"},
        // The subject in raw ISO-2022-JP, as old phones send it.
        {"raw-subject.eml", "raw-subject.eml「ユーザー登録」", "佐藤 花子", "hanako@example.com",
         "東京都世田谷区若林3-1"},
        // HTML only, as some mailers send it: a line a <div>, the mail address a link.
        {"html-only.eml", "html-only.eml「登録」", "小林 七海", "nanami@example.jp",
         "東京都千代田区霞が関1丁目3番2号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Registration r = readOne(c.file);
        ASSERT_TRUE(r.hasForm);
        EXPECT_EQ(r.source, u(c.source));
        EXPECT_EQ(r.record[Field::Name], u(c.name));
        EXPECT_EQ(r.record[Field::Mail], u(c.email));
        EXPECT_EQ(r.record[Field::Address1], u(c.address1));
        EXPECT_EQ(r.flag, 3);
    }
}

// Replies and forwards as the mailers write them: the form the user filled in, not the author's
// blank one quoted beside it, and the e-mail of the form's writer, not of whoever forwarded it.
TEST_F(Registrations, RepliesAndForwardsGiveTheFilledFormOfItsWriter) {
    SKIP_WITHOUT_MIME();
    const char* const kTaroRemark = "便利に使っています。 次の版も楽しみです。";
    const struct {
        const char* file;
        const char* name;
        const char* email;
        const char* remark;
    } cases[] = {
        // Outlook's reply, the filled form's last rule deleted above "-----Original Message-----"
        // and the author's blank form.
        {"outlook-reply.eml", "林 十一", "juichi@example.jp",
         "ずっと使っています。 マニュアルが丁寧でよいです。"},
        // Gmail's reply, the last rule deleted above Gmail's line and the quoted blank form.
        {"gmail-reply.eml", "森 十二", "juni@example.com", "ありがとう"},
        // Becky!'s reply quoting the blank form, the filled one attached under an RFC 2047 name.
        {"becky-reply-attachment.eml", "吉田 八郎", "hachiro@example.ne.jp", kTaroRemark},
        // Forwarded by the author, the forms without an e-mail: inline under Thunderbird's
        // divider, inline as Outlook forwards ("FW:", "差出人:"), and as message/rfc822.
        {"forward-inline.eml", "山田 太郎", "taro@example.jp", kTaroRemark},
        {"forward-outlook.eml", "佐藤 花子", "hanako@example.com", ""},
        {"forward-attached-noemail.eml", "田中 四郎", "shiro@example.jp", kTaroRemark},
        // A reply filled in inside the author's quoted mail: its header's From is the author's.
        {"reply-inside.eml", "山田 太郎", "taro@example.jp", kTaroRemark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Registration r = readOne(c.file);
        ASSERT_TRUE(r.hasForm);
        EXPECT_EQ(r.record[Field::Name], u(c.name));
        EXPECT_EQ(r.record[Field::Mail], u(c.email));
        EXPECT_EQ(r.record[Field::Remark], u(c.remark));
        EXPECT_EQ(r.record[Field::PostalCode].isEmpty(), false);
        EXPECT_EQ(r.flag, 3);
        EXPECT_EQ(r.choice, RegistrationChoice::Add);
    }
}

// The registrations one author forwarded are each their writer's, not repeats of one another.
TEST_F(Registrations, ForwardedRegistrationsAreNoRepeatsOfOneAnother) {
    SKIP_WITHOUT_MIME();
    QStringList paths;
    for (const char* file : {"forward-inline.eml", "forward-outlook.eml", "forward-attached-noemail.eml"}) {
        paths << QStringLiteral(REGISTRATION_FIXTURES "/") + QString::fromUtf8(file);
    }
    const std::vector<Registration> all =
        readRegistrations(readRegistrationFiles(paths), {m_table, m_captions, m_dictionary, kReadOn});
    ASSERT_EQ(all.size(), 3u);
    for (const Registration& r : all) {
        SCOPED_TRACE(r.source.toStdString());
        EXPECT_FALSE(r.sameAsEarlier.has_value());
        EXPECT_EQ(r.choice, RegistrationChoice::Add);
        EXPECT_NE(r.record[Field::Mail], QStringLiteral("author@work.example.jp"));
    }
}

// Mailers that send plain text as format=flowed break long lines where they like and mark each
// break with a blank at the line's end: the answers come out as the user typed them, not split
// over the fields that take the following lines.
TEST_F(Registrations, FlowedMailIsReadAsItsWriterTypedIt) {
    SKIP_WITHOUT_MIME();
    const struct {
        const char* file;
        const char* reading;
        const char* address1;
        const char* address2;
        const char* remark;
    } cases[] = {
        // As a phone sends it (delsp=yes): broken inside words, the blanks at the breaks added.
        {"flowed-delsp.eml", "ﾔﾏﾀﾞ ﾀﾛｳ", "東京都千代田区霞が関1丁目3番2号", "郵便プラザ503室",
         "いつも便利に使っています。次の版も楽しみにしています。"},
        // As Thunderbird quotes a reply: broken after the blanks the text has, which stay.
        {"flowed-quoted.eml", "ﾔﾏﾀﾞ ﾀﾛｳ", "東京都千代田区霞が関1丁目3番2号 郵便プラザ503室", "",
         "便利 です。 次の 版も 楽しみ です。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Registration r = readOne(c.file);
        ASSERT_TRUE(r.hasForm);
        EXPECT_EQ(r.record[Field::Name], u("山田 太郎"));
        EXPECT_EQ(r.record[Field::Reading], u(c.reading));
        EXPECT_EQ(r.record[Field::Mail], u("taro@example.jp"));
        EXPECT_EQ(r.record[Field::Phone], u("03-1234-5678"));
        EXPECT_EQ(r.record[Field::PostalCode], u("100-0013"));
        EXPECT_EQ(r.record[Field::Address1], u(c.address1));
        EXPECT_EQ(r.record[Field::Address2], u(c.address2));
        EXPECT_EQ(r.record[Field::Remark], u(c.remark));
        EXPECT_EQ(r.flag, 3);
    }
}

TEST(HtmlText, GivesTheLinesAMailProgramShows) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<div>山田 太郎</div><div><br></div><div>東京都</div>", "山田 太郎\n\n東京都\n"},
        {"<p class=MsoNormal>一行目<o:p></o:p></p>\r\n<p>二行目<BR>三行目</p>", "一行目\n二行目\n三行目\n"},
        // The source's blanks and line ends are one blank; &nbsp; is a blank of its own.
        {"<div>霞が関\r\n   1-3-2 </div><div>&nbsp;&nbsp;500円</div>", "霞が関 1-3-2\n  500円\n"},
        {"<pre>a  b\nc</pre>", "a  b\nc\n"},
        // What is no text of the mail, and the links' addresses, are left out.
        {"<html><head><title>t</title><style>p{}</style></head><!-- <p>x</p> --><body>"
         "<script>var a = '<p>';</script><a href=\"mailto:a@b.jp\">a@b.jp</a></body></html>",
         "a@b.jp\n"},
        {"&lt;&amp;&gt;&quot;&#12354;&#x3042;&yen;&unknown;", "<&>\"ああ¥&unknown;\n"},
        // A quotation is its own lines, without the marks a plain text would have.
        {"<div>はい</div><blockquote>★氏名<br>山田</blockquote>", "はい\n★氏名\n山田\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(textOfHtml(u(c.html)), u(c.text));
    }
}

TEST(FlowedText, JoinsTheLinesItsWriterBrokeAndNothingElse) {
    const struct {
        const char* sent;
        bool deleteSpace;
        const char* typed;
    } cases[] = {
        {"東京都千代田 \r\n区霞が関\r\n", true, "東京都千代田区霞が関\n"},
        {"東京都千代田 \r\n区霞が関\r\n", false, "東京都千代田 区霞が関\n"},
        {"one \r\ntwo \r\nthree\r\nfour\r\n", false, "one two three\nfour\n"},
        // A paragraph ends with its first fixed line, an empty one too; a change of quoting depth
        // ends it before.
        {"a \r\n\r\nb\r\n", false, "a \nb\n"},
        {"> a \r\n>> b\r\n> c\r\n", false, "> a \n>> b\n> c\n"},
        {">> quoted \r\n>> on\r\n", true, ">> quotedon\n"},
        // Space-stuffing undone; the signature line never joins.
        {"  500円\r\n From here\r\n", false, " 500円\nFrom here\n"},
        {"-- \r\n山田\r\n", true, "-- \n山田\n"},
        // The last line flowed into nothing keeps its text.
        {"end ", true, "end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(unflowedText(u(c.sent), c.deleteSpace), u(c.typed));
    }
}

TEST(RegistrationAnswers, AreReadAsTheAuthorWouldTypeThem) {
    const struct {
        const char* written;
        const char* hyphened;
    } dashes[] = {
        {"03ー1234ー5678", "03-1234-5678"},
        {"045ｰ111ｰ2222", "045-111-2222"},
        {"03‐1234−5678", "03-1234-5678"},
        {"(03)―1234", "(03)-1234"},
        {"QLー0012", "QL-0012"},
        {"03 ー 1234", "03 - 1234"},
        // Between kana a long vowel mark is one.
        {"ホーム 03-1234", "ホーム 03-1234"},
        {"ー03", "ー03"},
    };
    for (const auto& c : dashes) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(withHyphens(u(c.written)), u(c.hyphened));
    }
    const struct {
        const char* written;
        const char* address;
    } mails[] = {
        {"山田 <taro@example.jp>", "taro@example.jp"},
        {"taro.-yamada..@docomo.ne.jp（携帯）", "taro.-yamada..@docomo.ne.jp"},
        {"ｔａｒｏ＠ｅｘａｍｐｌｅ．ｊｐ", "taro@example.jp"},
        {"\"taro..yamada.\"@docomo.ne.jp", "taro..yamada.@docomo.ne.jp"},
        {"taro @ example", "taro@example"}, // no address in it: as written, without blanks
    };
    for (const auto& c : mails) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(mailAddressIn(u(c.written)), u(c.address));
    }
    for (const char* none :
         {"なし", "無し", "ありません。", "持っていません", "特になし", "－", "--", "ナシ"}) {
        SCOPED_TRACE(none);
        EXPECT_TRUE(meansNoAnswer(u(none)));
    }
    for (const char* some : {"QL-0012", "なしお", "taro@example.jp", "0", "-1"}) {
        SCOPED_TRACE(some);
        EXPECT_FALSE(meansNoAnswer(u(some)));
    }
    const struct {
        QStringList written;
        const char* kept;
    } amounts[] = {
        {{u("500円")}, "500円"},        {{u("500        円")}, "500円"},
        {{u("５００円")}, "500円"},     {{u("￥500")}, "500円"},
        {{u("\\500")}, "500円"},        {{u("¥1,000")}, "1,000円"},
        {{u("500-")}, "500円"},         {{u("500．－")}, "500円"},
        {{u("500円也")}, "500円"},      {{u("1000")}, "1000円"},
        {{u("五百円")}, "五百円"},      {{u("500円（振替）")}, "500円（振替）"},
        {{u("500"), u("円")}, "500円"}, {{u("500円"), u("送料込み")}, "500円 送料込み"},
    };
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.written.join(u'|').toStdString());
        EXPECT_EQ(amountInYen(c.written), u(c.kept));
    }
    const struct {
        const char* line;
        const char* answer; // null: no label
    } labels[] = {
        {"氏名：山田 太郎", "山田 太郎"}, {"氏名: 山田", "山田"}, {"氏名　山田", "山田"},
        {"ＴＥＬ：03-1234", "03-1234"},   {"氏名", nullptr},      {"氏名山田", nullptr},
        {"山田 太郎", nullptr},
    };
    for (const auto& c : labels) {
        SCOPED_TRACE(c.line);
        const auto answer = withoutLabel(u(c.line), {u"氏名", u"TEL"});
        EXPECT_EQ(answer.has_value(), c.answer != nullptr);
        if (answer && c.answer) {
            EXPECT_EQ(*answer, u(c.answer));
        }
    }
}

TEST(ForwardedSender, IsTheForwardedMailsWriterAndNeverARepliesAuthor) {
    for (const char* subject :
         {"Fwd: 登録", "FW: 登録", "Fw:登録", "Fwd: Re: 登録", "転送: 登録", "[Fwd: 登録]"}) {
        SCOPED_TRACE(subject);
        EXPECT_TRUE(subjectForwards(u(subject)));
    }
    for (const char* subject : {"Re: 登録", "Re: Fwd: 登録", "RE: FW 登録", "登録（転送不要）", "Fwd 登録"}) {
        SCOPED_TRACE(subject);
        EXPECT_FALSE(subjectForwards(u(subject)));
    }
    const struct {
        const char* text;
        bool subjectForwards;
        const char* sender;
    } cases[] = {
        {"---------- Forwarded message ---------\nFrom: 山田 <taro@example.jp>\nDate: …\n\n★氏名\n", false,
         "taro@example.jp"},
        {"> -------- Original Message --------\n> From: taro@example.jp\n★氏名\n", true, "taro@example.jp"},
        {"差出人： \"佐藤\" <Hanako@Example.com>\n★氏名\n", true, "Hanako@Example.com"},
        // Apple Mail's, whatever the subject became.
        {"開始転送メッセージ：\n\n差出人: 山田 太郎 <taro@example.jp>\n日付: 2026年12月20日\n\n★氏名\n",
         false, "taro@example.jp"},
        {"-----Original Message-----\nFrom: Yamada Taro [mailto:taro..y.@docomo.ne.jp]\n★氏名\n", true,
         "taro..y.@docomo.ne.jp"},
        // A reply's quoted header is the author's; a From line below the form is no header.
        {"-----Original Message-----\nFrom: 作者 <author@example.jp>\n★氏名\n", false, ""},
        {"-------- 転送メッセージ --------\n★氏名\nFrom: taro@example.jp\n", false, ""},
        {"From: 名前だけ\n★氏名\n", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(forwardedSender(u(c.text), c.subjectForwards), u(c.sender));
    }
}

// A mail program's inbox of hundreds of megabytes, the registration one small mail among mails
// with large attachments, is read from the disk as the parser goes, in a process that may take
// only 100 MB more; a text of that size is no form and is not read whole either.
TEST(RegistrationFiles, AnInboxOfHundredsOfMegabytesIsReadWithinLittleMemory) {
    SKIP_WITHOUT_MIME();
    if (!testsupport::memoryCanBeLimited()) {
        GTEST_SKIP() << "the address space cannot be limited here";
    }
    QTemporaryDir folder;
    const QString inbox = folder.filePath(QStringLiteral("Inbox"));
    const QString text = folder.filePath(QStringLiteral("big.txt"));
    {
        QFile file(inbox);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray line = QByteArray(76, 'A') + "\n";
        const QByteArray attachment = line.repeated(10 * 1024 * 1024 / line.size());
        for (int i = 0; i < 30; ++i) {
            const QByteArray head = "From sender@example.jp Sun Dec 20 10:00:00 2026\n"
                                    "From: sender@example.jp\nSubject: report " +
                                    QByteArray::number(i) +
                                    "\nMIME-Version: 1.0\n"
                                    "Content-Type: multipart/mixed; boundary=\"b\"\n\n"
                                    "--b\nContent-Type: text/plain; charset=us-ascii\n\nsee the file\n"
                                    "--b\nContent-Type: application/pdf; name=\"r.pdf\"\n"
                                    "Content-Transfer-Encoding: base64\n\n";
            ASSERT_EQ(file.write(head), head.size());
            ASSERT_EQ(file.write(attachment), attachment.size());
            ASSERT_TRUE(file.write("--b--\n\n") > 0);
        }
        const QByteArray registration = "From taro@example.jp Sun Dec 20 11:00:00 2026\n" +
                                        fixture("utf8-qp.eml").replace("\r\n", "\n") + "\n";
        ASSERT_EQ(file.write(registration), registration.size());
        ASSERT_GT(file.size(), 300 * 1000 * 1000);
    }
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(20 * 1024 * 1024));
    }
    const auto outcome = testsupport::runWithMemoryLimit(100 * 1024 * 1024, [&] {
        const std::vector<RegistrationSource> sources = readRegistrationFiles({inbox, text});
        QStringList report{QString::number(sources.size())};
        for (const RegistrationSource& source : {sources[sources.size() - 2], sources.back()}) {
            const std::optional<RegistrationForm> form =
                source.texts.isEmpty() ? std::nullopt : readRegistrationForm(source.texts.front());
            report << source.name << (form ? form->name.join(u' ') : source.failure);
        }
        return testsupport::joinReport(report);
    });
    ASSERT_TRUE(outcome.exitedNormally) << "out of memory";
    EXPECT_EQ(testsupport::splitReport(outcome.report),
              QStringList({QStringLiteral("32"), u("Inbox 31 通目「登録します」"),
                           u("山田 太郎（やまだ たろう）"), QStringLiteral("big.txt"),
                           u("登録用紙ではありません（16 MB を超えるテキストです）。")}));
}

class Mailbox : public Registrations {
protected:
    void SetUp() override {
        Record old;
        old[Field::UserId] = QStringLiteral("U001");
        old[Field::Name] = u("古川 一");
        old[Field::Mail] = QStringLiteral("Old@Example.jp");
        old[Field::Phone] = QStringLiteral("03-0000-0000");
        old[Field::PostalCode] = QStringLiteral("100-0013");
        old[Field::Address1] = u("東京都千代田区霞が関1-1");
        old[Field::Address2] = u("旧ビル");
        old[Field::Barcode] = QStringLiteral("10000131-1");
        old[Field::Other] = u("2020/01/01 登録");
        old[Field::Flags] = u'1' + QString(53, u'0');
        m_table.appendRecord(old);
        Record other;
        other[Field::UserId] = QStringLiteral("U007");
        other[Field::Flags] = clearedFlagString();
        m_table.appendRecord(other);
    }
};

TEST_F(Mailbox, EachMessageIsOneRegistration) {
    SKIP_WITHOUT_MIME();
    const std::vector<Registration> all = read("five.mbox", m_table);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].source, u("five.mbox 1 通目「登録」"));
    EXPECT_EQ(all[1].source, u("five.mbox 2 通目「登録」"));
    EXPECT_EQ(all[2].source, u("five.mbox 3 通目「お知らせ」"));

    // New users get the IDs after the highest, in the order read.
    EXPECT_EQ(all[0].choice, RegistrationChoice::Add);
    EXPECT_EQ(all[0].record[Field::UserId], QStringLiteral("U008"));
    EXPECT_EQ(all[1].choice, RegistrationChoice::Add);
    EXPECT_EQ(all[1].record[Field::UserId], QStringLiteral("U009"));
    EXPECT_EQ(all[1].record[Field::Name], u("佐藤 花子"));

    EXPECT_FALSE(all[2].hasForm);

    // The same user again: a duplicate of the first, skipped.
    EXPECT_EQ(all[3].sameAsEarlier, 0);
    EXPECT_EQ(all[3].choice, RegistrationChoice::Skip);
    EXPECT_TRUE(all[3].record[Field::UserId].isEmpty());

    // The address of an existing record (compared without regard to case): an update.
    EXPECT_EQ(all[4].existing, 0);
    EXPECT_EQ(all[4].choice, RegistrationChoice::Update);
    EXPECT_TRUE(all[4].record[Field::UserId].isEmpty());
}

TEST_F(Mailbox, AnUpdateAddedAsNewGetsTheNextUserId) {
    SKIP_WITHOUT_MIME();
    std::vector<Registration> all = read("five.mbox", m_table);
    ASSERT_EQ(all.size(), 5u);
    chooseRegistration(all, 4, RegistrationChoice::Add, m_table);
    EXPECT_EQ(all[4].choice, RegistrationChoice::Add);
    EXPECT_EQ(all[4].record[Field::UserId], QStringLiteral("U010")); // after U008 and U009 read before
    chooseRegistration(all, 3, RegistrationChoice::Skip, m_table);
    EXPECT_TRUE(all[3].record[Field::UserId].isEmpty());
}

TEST_F(Mailbox, TakingAddsTheNewAndUpdatesTheKnown) {
    SKIP_WITHOUT_MIME();
    std::vector<Registration> all = read("five.mbox", m_table);
    ASSERT_EQ(all.size(), 5u);
    const Record update = updatedRecord(all[4], m_table);
    EXPECT_EQ(update[Field::UserId], QStringLiteral("U001"));        // kept: the form gives none
    EXPECT_EQ(update[Field::Name], u("古川 一"));                    // kept: no name answered
    EXPECT_EQ(update[Field::Phone], QStringLiteral("011-222-3333")); // the new number
    EXPECT_EQ(update[Field::PostalCode], QStringLiteral("060-0000"));
    EXPECT_EQ(update[Field::Address1], u("北海道札幌市中央区"));
    EXPECT_EQ(update[Field::Address2], QString()); // the new address is the whole address
    EXPECT_EQ(update[Field::Barcode], QString());
    EXPECT_EQ(update[Field::Remark], u("引っ越しました"));
    EXPECT_EQ(update[Field::Other], u("2020/01/01 登録　2026/12/20 登録用紙"));
    EXPECT_EQ(update[Field::Flags], u("1001") + QString(50, u'0'));
    // A code for a whole city has no barcode: said, not blocking.
    bool cityNoted = false;
    for (const RegistrationIssue& issue : all[4].issues) {
        cityNoted = cityNoted || (issue.field == Field::Barcode && !issue.blocksAdd);
    }
    EXPECT_TRUE(cityNoted);

    const auto taken = takeRegistrations(all, m_table);
    ASSERT_TRUE(taken.ok()) << taken.message().toStdString();
    EXPECT_EQ(taken->added, 2);
    EXPECT_EQ(taken->updated, 1);
    EXPECT_EQ(taken->firstAdded, 2);
    ASSERT_EQ(m_table.recordCount(), 4);
    for (int f = 0; f < kFieldCount; ++f) {
        EXPECT_EQ(m_table.field(0, f), update[std::size_t(f)]) << f;
        EXPECT_EQ(m_table.field(2, f), all[0].record[std::size_t(f)]) << f;
        EXPECT_EQ(m_table.field(3, f), all[1].record[std::size_t(f)]) << f;
    }
}

// The author's blank form sent back unfilled, quoted under a question: listed and skipped, and
// no earlier registration that the same user's filled-in form would repeat.
TEST_F(Registrations, AFormSentBackUnfilledIsSkippedAndRepeatsNothing) {
    SKIP_WITHOUT_MIME();
    QStringList paths;
    for (const char* file : {"blank-reply.eml", "utf8-qp.eml"}) {
        paths << QStringLiteral(REGISTRATION_FIXTURES "/") + QString::fromUtf8(file);
    }
    const std::vector<Registration> all =
        readRegistrations(readRegistrationFiles(paths), {m_table, m_captions, m_dictionary, kReadOn});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].hasForm);
    EXPECT_TRUE(all[0].unanswered);
    EXPECT_EQ(all[0].choice, RegistrationChoice::Skip);
    ASSERT_FALSE(all[0].issues.empty());
    EXPECT_EQ(all[0].issues[0].text, u("登録用紙に何も記入されていません。"));
    EXPECT_FALSE(all[1].unanswered);
    EXPECT_FALSE(all[1].sameAsEarlier.has_value());
    EXPECT_EQ(all[1].choice, RegistrationChoice::Add);
    EXPECT_EQ(all[1].record[Field::Name], u("山田 太郎"));
}

// A mailbox broken by its writer (a body's "From " line not escaped) stops GMime for good: the
// mails after it are said to be lost, not left out unsaid.
TEST_F(Registrations, AMailboxThatCannotBeReadOnSaysSo) {
    SKIP_WITHOUT_MIME();
    const std::vector<Registration> all = read("unescaped.mbox", m_table);
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(all.front().hasForm);
    EXPECT_EQ(all.front().record[Field::Mail], QStringLiteral("taro@example.jp"));
    const Registration& last = all.back();
    EXPECT_FALSE(last.hasForm);
    ASSERT_EQ(last.issues.size(), 1u);
    EXPECT_EQ(last.issues[0].text, u("ここから後のメールは、メールボックスの形が崩れていて読めません。"));
}

TEST_F(Mailbox, ACancelledReadingGivesTheMessagesReadSoFar) {
    SKIP_WITHOUT_MIME();
    int asked = 0;
    const auto sources = readRegistrationSources(fixture("five.mbox"), QStringLiteral("five.mbox"),
                                                 [&asked](qint64 done, qint64 total) {
                                                     EXPECT_LE(done, total);
                                                     return ++asked < 2; // Cancel at the second message
                                                 });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(sources.size(), 2u);
}

TEST_F(Registrations, ANewDatabaseGivesWayToTheFirstAdded) {
    RecordTable table;
    table.setRecordCount(1); // an empty database is one empty record
    const std::vector<Registration> all = read("plain-sjis.txt", table);
    const auto taken = takeRegistrations(all, table);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(taken->firstAdded, 0);
    EXPECT_EQ(table.field(0, Field::Name), u("山田 太郎"));
}

TEST_F(Registrations, WhatTheDataFileCannotHoldIsShownAndBlocks) {
    const QString form =
        decodeJapaneseText(fixture("plain-sjis.txt"))
            .text.replace(u("山田 太郎（やまだ たろう）"), u("\"山田\" 𠮷男（やまだ よしお）"));
    std::vector<Registration> all = readRegistrations({sourceOfText(QStringLiteral("clip"), form)},
                                                      {m_table, m_captions, m_dictionary, kReadOn});
    ASSERT_EQ(all.size(), 1u);
    Registration& r = all[0];
    EXPECT_EQ(r.record[Field::Name], u("\"山田\" 𠮷男"));
    EXPECT_FALSE(r.canAdd());
    int blocking = 0;
    for (const RegistrationIssue& issue : r.issues) {
        blocking += issue.blocksAdd;
        EXPECT_TRUE(!issue.blocksAdd || issue.field == Field::Name);
    }
    EXPECT_EQ(blocking, 2); // the quotation marks, and 𠮷 outside code page 932
    RecordTable table;
    EXPECT_FALSE(takeRegistrations(all, table).ok());
    EXPECT_EQ(table.recordCount(), 0);

    replaceQuotationMarks(r);
    r.record[Field::Name].replace(u("𠮷"), u("吉"));
    recheckRegistration(r, m_dictionary);
    EXPECT_EQ(r.record[Field::Name], u("＂山田＂ 吉男"));
    EXPECT_TRUE(r.canAdd());
    EXPECT_TRUE(takeRegistrations(all, table).ok());
}

TEST_F(Registrations, ATitleWithoutItsFlagIsSaidAndTheUserPicks) {
    m_captions[3].clear();
    Registration r = readOne("plain-sjis.txt");
    EXPECT_FALSE(r.flag.has_value());
    EXPECT_EQ(r.record[Field::Flags], clearedFlagString());
    ASSERT_FALSE(r.issues.empty());
    EXPECT_EQ(r.issues.back().field, Field::Flags);
    EXPECT_EQ(r.issues.back().text,
              u("「Quillet」という見出しのフラグがありません。フラグを選んでください。"));
    r.flag = 7;
    recheckRegistration(r, m_dictionary);
    EXPECT_TRUE(r.issues.empty());
    EXPECT_EQ(r.record[Field::Flags][7], u'1');
}

TEST_F(Registrations, AnAddressOutsideItsCodesCityIsSaid) {
    const QString form =
        decodeJapaneseText(fixture("plain-sjis.txt"))
            .text.replace(u("東京都千代田区霞が関1丁目3番2号"), u("大阪府大阪市北区梅田1-1"));
    const std::vector<Registration> all = readRegistrations({sourceOfText(QStringLiteral("clip"), form)},
                                                            {m_table, m_captions, m_dictionary, kReadOn});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].record[Field::Barcode].isEmpty());
    ASSERT_EQ(all[0].issues.size(), 1u);
    EXPECT_EQ(all[0].issues[0].field, Field::Barcode);
    EXPECT_TRUE(all[0].canAdd());
}

TEST(RegistrationForm, ForwardedAndSignedTextAroundTheFormIsLeftOut) {
    const QString text = u("---------- Forwarded message ---------\n"
                           "From: 田中 <tanaka@example.jp>\n\n"
                           "★氏名・ふりがな\n田中 四郎（たなか しろう）\n"
                           "★感想\nとても良い\n\n\n"
                           "田中四郎\nhttp://example.jp/\n");
    const auto form = readRegistrationForm(text);
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->name, QStringList{u("田中 四郎（たなか しろう）")});
    EXPECT_EQ(form->comment, QStringList{u("とても良い")});
    EXPECT_TRUE(form->email.isEmpty());
    EXPECT_FALSE(readRegistrationForm(u("★ただの星印\nこんにちは")).has_value());
}

TEST(RegistrationForm, AnAnswerEndsWhereTheMailItRepliesToOrForwardsBegins) {
    const struct {
        const char* below; // the lines below a comment whose rule was deleted
    } cases[] = {
        {"-----Original Message-----\nFrom: 作者 <author@example.jp>\n"},
        {"----- Original Message -----\n"},
        {"-------- 転送メッセージ --------\n"},
        {"On 2026/12/19 9:00, 作者 wrote:\n> 作者です\n"},
        {"2026年12月19日(土) 9:00 作者 <author@example.jp>:\n"},
        {"2026/12/19 9:00、作者 <author@example.jp>のメール：\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.below);
        const auto form =
            readRegistrationForm(u("★氏名・ふりがな\n山田 太郎\n￣￣￣\n★感想\nとても良い\n\n") + u(c.below));
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(form->comment, QStringList{u("とても良い")});
    }
    // An arrow from the prompt to the answer on its line is no part of the answer.
    const auto arrowed = readRegistrationForm(
        u("★希望する支払方法 (銀行振込／NIFTY-Serve SW)のいずれか → 銀行振込\n￣￣￣\n★支払う金額(通常500円 "
          "詳しくは[ReadMe.txt]を参照) ⇒ 500円\n"));
    ASSERT_TRUE(arrowed.has_value());
    EXPECT_EQ(arrowed->payment, QStringList{u("銀行振込")});
    EXPECT_EQ(arrowed->amount, QStringList{u("500円")});
    // Blank lines inside an answer whose rule is still to come are no end of it, nor is a
    // heading of the writer's own.
    const auto form =
        readRegistrationForm(u("★氏名\n山田\n￣￣￣\n★感想\n一つ目\n\n\n==要望==\n二つ目\n￣￣￣\n"));
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->comment, (QStringList{u("一つ目"), u("==要望=="), u("二つ目")}));
}

} // namespace

#include "DocumentWriters.h"

namespace docwizard {

namespace {

// Rules of full-width macrons (U+FFE3) under the answer lines.
constexpr QStringView kShortRule = u"￣￣￣￣￣￣";                                            // 6
constexpr QStringView kRule = u"￣￣￣￣￣￣￣￣￣￣￣￣￣￣";                                 // 14
constexpr QStringView kLongRule = u"￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣￣"; // 28

// Two ASCII tildes per UTF-16 code unit: in the fixed-pitch editors the form is meant for, that
// is as wide as the value above it whether its characters are full-width or half-width.
QString underline(const QString& value) {
    return QString(2 * value.size(), u'~');
}

// The offered methods joined by "／", then the other methods exactly as typed: the prompt asks
// for each of them with a leading "／", so no separator is added in front of them.
QString paymentLine(const AnswerTable& answers) {
    QString methods;
    bool first = true;
    for (std::size_t i = 0; i < answers.PaymentFlags.size(); ++i) {
        if (answers.PaymentFlags[i] != 1) {
            continue;
        }
        if (!first) {
            methods += u'／';
        }
        methods += answers.PaymentCaptions[i];
        first = false;
    }
    methods += answers.TD[15];
    methods += u')';
    return QStringLiteral("★希望する支払方法 (") + methods + QStringLiteral("のいずれか");
}

// A starred prompt, an empty line to write the answer on, and a rule under it.
void writeQuestion(platform::LineSink& out, QStringView prompt) {
    out.writeLine(prompt);
    out.writeLine(QStringView());
    out.writeLine(kRule);
}

} // namespace

void writeRegistrationForm(platform::LineSink& out, const AnswerTable& answers) {
    const auto& TD = answers.TD;
    out.writeLine(u"★ソフト名 (ここはこのままで結構です)");
    out.writeLine(TD[0]);
    out.writeLine(underline(TD[0]));
    out.writeLine(u"★ファイルナンバー (ここはこのままで結構です)");
    out.writeLine(TD[1]);
    out.writeLine(underline(TD[1]));

    out.writeLine(paymentLine(answers));
    out.writeLine(QStringView());
    out.writeLine(kRule);

    out.writeLine(QStringLiteral("★支払う金額(通常") + TD[14] +
                  QStringLiteral("円 詳しくは[ReadMe.txt]を参照)"));
    out.writeLine(u"          円"); // ten ASCII spaces: room for the amount actually paid
    out.writeLine(kShortRule);

    writeQuestion(out, u"★入手先(フォーラム名・雑誌名等)");
    writeQuestion(out, u"★氏名・ふりがな");
    writeQuestion(out, u"★持っていたら　ユーザーＩＤ");
    writeQuestion(out, u"★あったら､インターネットのメールアドレスを書いて下さい");
    writeQuestion(out, u"★電話番号を書いて下さい");
    writeQuestion(out, u"★郵便番号・住所を書いて下さい");

    out.writeLine(u"★もし感想や質問などありましたら､書いてください");
    out.writeLine(QStringView());
    out.writeLine(kLongRule);
}

} // namespace docwizard

#include "records/ForwardedSender.h"

#include "records/RegistrationAnswers.h"

#include <QRegularExpression>

namespace userdb {

namespace {

QStringView withoutQuoting(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u'>' || line[i] == u' ' || line[i] == u'\t' || line[i] == u'|')) {
        ++i;
    }
    return line.sliced(i).trimmed();
}

// "-------- Forwarded Message --------", Gmail's "---------- Forwarded message ---------", and
// Apple Mail's line "Begin forwarded message:" ("開始転送メッセージ：" in Japanese).
bool isForwardDivider(QStringView line) {
    static const QRegularExpression divider(
        QStringLiteral(
            "^([-=_]{2,}.*(forward|転送).*[-=_]{2,}|(begin forwarded message|開始転送メッセージ)[:：]?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return divider.match(line).hasMatch();
}

QString addressOfFromLine(QStringView line) {
    static const QRegularExpression from(QStringLiteral("^(from|差出人|送信者|送信元)[ \\t\\x{3000}]*[:：]"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString l = line.toString();
    const QRegularExpressionMatch header = from.match(l);
    // "山田 太郎 <taro@example.jp>", "taro@example.jp", Outlook's "Yamada [mailto:taro@example.jp]".
    return header.hasMatch() ? firstMailAddress(QStringView(l).sliced(header.capturedEnd())) : QString();
}

} // namespace

bool subjectForwards(QStringView subject) {
    // The first prefix is what this message is: "Re: Fwd: …" replies, "Fwd: Re: …" forwards.
    static const QRegularExpression forwards(
        QStringLiteral("^[ \\t\\x{3000}]*\\[?[ \\t]*(fw|fwd|転送)[ \\t]*[:：]"),
        QRegularExpression::CaseInsensitiveOption);
    return forwards.match(subject.toString()).hasMatch();
}

QString forwardedSender(QStringView text, bool subjectSaysForwarded) {
    bool afterDivider = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            end = text.size();
        }
        QStringView raw = text.sliced(start, end - start);
        if (raw.endsWith(u'\r')) {
            raw.chop(1);
        }
        start = end + 1;
        const QStringView line = withoutQuoting(raw);
        if (line.startsWith(u'★') || line.startsWith(u'☆')) {
            break; // the form begins: a From line below it is no header of its writer
        }
        if (isForwardDivider(line)) {
            afterDivider = true;
            continue;
        }
        if (afterDivider || subjectSaysForwarded) {
            if (const QString address = addressOfFromLine(line); !address.isEmpty()) {
                return address;
            }
        }
    }
    return {};
}

} // namespace userdb

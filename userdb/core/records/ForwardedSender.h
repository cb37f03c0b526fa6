#pragma once

#include <QString>
#include <QStringView>

namespace userdb {

// Whether a subject says its message forwards another: "Fwd: 登録", "FW: 登録", "Fwd: Re: 登録",
// "転送: 登録", "[Fwd: 登録]"; not "Re: Fwd: 登録", a reply.
bool subjectForwards(QStringView subject);

// The address of the writer of a message forwarded inline in `text`, above its form: the From
// line ("From:", "差出人:", "送信者:") of the header block that follows a forward's divider
// ("-------- Forwarded Message --------", "-------- 転送メッセージ --------", Apple Mail's
// "開始転送メッセージ："), or, when the subject says the message forwards one, the first such
// line above the form under any divider or none ("-----Original Message-----"). Empty when
// there is none: a reply's quoted header is the author's own and never counts.
QString forwardedSender(QStringView text, bool subjectSaysForwarded);

} // namespace userdb

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace userdb {

// How people write one answer of the form, read as a careful author would type it into the
// record. Each takes the answer as written, blanks at the ends already gone.

// Full-width ASCII ("０３", "＠") and the ideographic space as their half-width forms.
QString halfWidthText(QStringView text);

// The dashes an input method gives for the "-" key or a writer picks from a symbol list ("ー"
// of the kana mode, "ｰ", "‐", "−", "―", "－") as "-" where they stand between the letters or
// digits of a number or ID ("03ー1234ー5678", "QLｰ0012"); anywhere else they are kept.
QString withHyphens(QStringView text);

// The first mail address in a text, half-width, as its owner types it: the quotation marks that
// strict mailers put around a Japanese phone's local part ("taro..yamada."@docomo.ne.jp) gone;
// empty when there is none.
QString firstMailAddress(QStringView text);

// The mail address in an answer that says more ("山田 <taro@example.jp>", "taro@example.jp（PC）"):
// the first one, half-width; the answer half-width and without blanks when it holds none.
QString mailAddressIn(QStringView answer);

// Whether the answer says there is none ("なし", "無し", "ありません", "持っていません", "-"):
// a field left empty, as a user ID to be given or an e-mail address to be taken from the mail.
bool meansNoAnswer(QStringView answer);

// The amount as the author keeps it: "500円" of "５００円", "500        円" (typed before the
// unit Quillet prints), "￥500", "\500", "500-", "500円也"; anything else as written, with "円"
// after an amount of one line that names no unit ("五百").
QString amountInYen(const QStringList& answer);

// The line without a label the writer put before the answer, as on a paper form ("氏名：",
// "ふりがな:", "TEL ", "住所　"): nullopt when the line has none of `labels` (compared without
// regard to width or case) followed by a colon or a blank and an answer.
std::optional<QString> withoutLabel(QStringView line, std::initializer_list<const char16_t*> labels);

} // namespace userdb

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace userdb {

// The form in which the search compares texts: full-width letters, digits and signs become
// half-width, half-width katakana full-width (a following voiced or semi-voiced mark joins its
// kana, "ｶﾞ" is "ガ"), hiragana katakana, and letters lower case; the ideographic space is a
// space. A folded text is never longer than the text it comes from.
QString searchFolded(QStringView text);

// The same into `out`, which is resized to fit and keeps its capacity from call to call, so a
// search over many values allocates once. With `origins`, origins[i] is the index in `text` of
// the character that folded character i comes from, and origins[out.size()] is text.size(): a
// match at [i, i + n) in `out` stands at [origins[i], origins[i + n]) in `text`.
void foldForSearch(QStringView text, QString& out, std::vector<qsizetype>* origins = nullptr);

// The same into `out`, which has room for text.size() characters; gives the folded length. For
// searches that fold many values one after the other into one buffer.
qsizetype foldInto(QStringView text, char16_t* out);

} // namespace userdb

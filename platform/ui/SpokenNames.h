#pragma once

#include <QString>

class QWidget;

namespace platform {

// A caption as a screen reader should say it: without the access key ("(&N)" or "&"), which the
// reader tells apart, and the colon of a label, in the compatibility forms (half-width kana as
// full-width, "ﾕｰｻﾞｰID" as "ユーザーID"; full-width letters and digits as plain ones), which speech
// reads as words.
QString spokenCaption(const QString& caption);

// Names each control inside `area` that has a label as its buddy by that label's caption, spoken,
// unless it has a name of its own: Qt names a line edit or spin box by its buddy with the access
// key and the colon left in, a combo box by its current item, and a list or table not at all.
void nameFromBuddyLabels(QWidget* area);

} // namespace platform

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The families to ask for when a screen or a page is designed with "ＭＳ Ｐゴシック" or
// "ＭＳ ゴシック": the name itself, then the free fonts of the same design (IPA, VL, Noto) that stand
// in where the original is not installed, so that widths stay close to the designed ones.
QStringList japaneseFontFamilies(const QString& family);

QFont japaneseFont(const QString& family, double points);

} // namespace platform

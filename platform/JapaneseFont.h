#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font by the name the screens are designed with ("ＭＳ Ｐゴシック", "ＭＳ ゴシック"), falling back
// to the free fonts of the same design (IPA, VL, Noto) where the original is not installed, so
// that widths stay close to the designed ones.
QFont japaneseFont(const QString& family, double points);

} // namespace platform

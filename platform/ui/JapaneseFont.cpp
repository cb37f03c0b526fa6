#include "JapaneseFont.h"

namespace platform {

QStringList japaneseFontFamilies(const QString& family) {
    // fontconfig knows no alias for the full-width names, so the stand-ins are named here.
    QStringList families{family};
    // The full-width "Ｐ" marks the proportional face: "ＭＳ Ｐゴシック" takes this list, "ＭＳ ゴシック" the
    // other. An ASCII "P" does not match.
    if (family.contains(QStringLiteral("Ｐ"))) {
        families << QStringLiteral("MS PGothic") << QStringLiteral("IPAPGothic")
                 << QStringLiteral("VL PGothic") << QStringLiteral("Noto Sans CJK JP");
    } else {
        families << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic")
                 << QStringLiteral("IPAゴシック") << QStringLiteral("VL Gothic")
                 << QStringLiteral("Noto Sans Mono CJK JP") << QStringLiteral("Noto Sans CJK JP");
    }
    return families;
}

QFont japaneseFont(const QString& family, double points) {
    QFont font;
    font.setFamilies(japaneseFontFamilies(family));
    font.setPointSizeF(points);
    return font;
}

} // namespace platform

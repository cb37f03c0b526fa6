#include "JapaneseFont.h"

#include <QStringList>

namespace platform {

QFont japaneseFont(const QString& family, double points)
{
    // fontconfig knows no alias for the full-width names, so the fallbacks are named here.
    const bool proportional = family.contains(QStringLiteral("Ｐ"));
    QStringList families{family};
    if (proportional) {
        families << QStringLiteral("MS PGothic") << QStringLiteral("IPAPGothic") << QStringLiteral("VL PGothic")
                 << QStringLiteral("Noto Sans CJK JP");
    } else {
        families << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic") << QStringLiteral("VL Gothic")
                 << QStringLiteral("Noto Sans Mono CJK JP");
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

} // namespace platform

#include "JapaneseApplication.h"

#include "JapaneseFont.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

namespace {
// What a Japanese desktop shows for text that names no font.
constexpr double kApplicationFontPoints = 9;
} // namespace

Result<> installJapaneseTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Named in full, not chosen by the system's locale: the programs are Japanese under any locale.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        delete translator;
        return Result<>::failure(
            QStringLiteral("Qt の日本語訳を読み込めませんでした: ") +
            QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("qtbase_ja.qm"))));
    }
    QCoreApplication::installTranslator(translator);
    return {};
}

void useJapaneseApplicationFont() {
    QApplication::setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), kApplicationFontPoints));
}

} // namespace platform

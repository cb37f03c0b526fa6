#include "JapaneseApplication.h"

#include "JapaneseFont.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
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
    // The fonts shipped beside the programs (the IPA fonts of the Windows folder), for a system
    // without a Japanese font of its own.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file :
         shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(shipped.filePath(file));
    }
    QApplication::setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), kApplicationFontPoints));
}

} // namespace platform

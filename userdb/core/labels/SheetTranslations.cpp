#include "labels/SheetTranslations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstdlib>
#include <locale.h>

// Windows has neither the C library's gettext nor its per-thread locales.
#if __has_include(<libintl.h>) && !defined(_WIN32)
#include <libintl.h>
#define ROSTERA_HAS_GETTEXT 1
#endif

namespace userdb {

namespace {

constexpr const char* kDomain = "glabels-3.0";

#ifdef ROSTERA_HAS_GETTEXT
// gettext chooses the catalogue's language from the locale of LC_MESSAGES and, unless that
// locale is "C", from LANGUAGE before it. For the length of one look-up this thread speaks
// C.UTF-8 (built into the C library, so always there) with LANGUAGE "ja", and everything is put
// back afterwards: the rest of the program and the processes it starts keep the user's settings.
class JapaneseMessages {
public:
    JapaneseMessages() {
        if (const char* language = std::getenv("LANGUAGE")) {
            m_language = language;
            m_hadLanguage = true;
        }
        setenv("LANGUAGE", "ja", 1);
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        m_locale = base ? newlocale(LC_MESSAGES_MASK, "C.UTF-8", base) : nullptr;
        if (m_locale) {
            m_previous = uselocale(m_locale);
        } else if (base) {
            freelocale(base); // newlocale() leaves the base to the caller when it fails
        }
    }
    ~JapaneseMessages() {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
        if (m_hadLanguage) {
            setenv("LANGUAGE", m_language.constData(), 1);
        } else {
            unsetenv("LANGUAGE");
        }
    }
    JapaneseMessages(const JapaneseMessages&) = delete;
    JapaneseMessages& operator=(const JapaneseMessages&) = delete;

private:
    QByteArray m_language;
    bool m_hadLanguage = false;
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};
#endif

} // namespace

SheetTranslations::SheetTranslations(const QStringList& templateFolders) {
    for (const QString& folder : templateFolders) {
        // <data>/libglabels-3.0/templates -> <data>/locale
        const QString locale = QDir(folder).absoluteFilePath(QStringLiteral("../../locale"));
        if (m_localeFolder.isEmpty() &&
            QFileInfo::exists(locale + QStringLiteral("/ja/LC_MESSAGES/glabels-3.0.mo"))) {
            m_localeFolder = QDir::cleanPath(locale);
        }
        QFile categories(QDir(folder).filePath(QStringLiteral("categories.xml")));
        if (!m_categoryIds.isEmpty() || !categories.open(QIODevice::ReadOnly)) {
            continue;
        }
        QXmlStreamReader xml(&categories);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Category") {
                m_categoryIds << xml.attributes().value(QLatin1String("id")).toString();
                m_categoryNames << xml.attributes().value(QLatin1String("_name")).toString();
            }
        }
    }
#ifdef ROSTERA_HAS_GETTEXT
    if (available()) {
        bindtextdomain(kDomain, QFile::encodeName(m_localeFolder).constData());
        bind_textdomain_codeset(kDomain, "UTF-8");
    }
#endif
}

QString SheetTranslations::japanese(const QString& english) const {
#ifdef ROSTERA_HAS_GETTEXT
    if (available() && !english.isEmpty()) {
        const QByteArray id = english.toUtf8();
        const JapaneseMessages japanese;
        return QString::fromUtf8(dgettext(kDomain, id.constData()));
    }
#endif
    return english;
}

QString SheetTranslations::categoryName(const QString& id) const {
    const qsizetype k = m_categoryIds.indexOf(id);
    return k < 0 ? id : japanese(m_categoryNames[k]);
}

} // namespace userdb

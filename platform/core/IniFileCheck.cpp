#include "IniFileCheck.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// As QSettings decodes a key or a section's name: "%XX" and "%UXXXX" are the character of that
// code, "\" is the "/" between groups.
QString unescapedKey(QStringView raw) {
    QString key;
    for (qsizetype i = 0; i < raw.size();) {
        const QChar ch = raw[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch == u'%' && i + 1 < raw.size()) {
            const qsizetype first = raw[i + 1] == u'U' ? i + 2 : i + 1;
            const qsizetype digits = raw[i + 1] == u'U' ? 4 : 2;
            bool ok = false;
            const ushort code = first + digits <= raw.size() ? raw.mid(first, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                key += QChar(code);
                i = first + digits;
                continue;
            }
        }
        key += ch;
        ++i;
    }
    return key;
}

// As QSettings names a key: without empty groups ("a//b", "/a", "a/").
QString normalized(const QString& key) {
    QStringList parts = key.split(u'/', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

// Whether QSettings reads past the end of this value (its line): a quotation mark left open takes
// in every line after it, a backslash at the end the next line. QSettings itself writes neither: it
// puts a backslash before every backslash and quotation mark of a value and closes what it quotes.
bool runsOn(QStringView value) {
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\') {
            if (i + 1 == value.size()) {
                return true;
            }
            ++i;
        } else if (value[i] == u'"') {
            quoted = !quoted;
        }
    }
    return quoted;
}

} // namespace

bool isWrittenText(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar ch) {
        return (ch.unicode() < 0x20 && ch != u'\t') || ch == QChar::ReplacementCharacter;
    });
}

std::optional<IniDamage> findIniDamage(QByteArrayView text, const QStringList& keysRead) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    const bool notUtf8 = utf8.hasError(); // its bytes became replacement characters
    int line = 1;
    for (const QChar ch : decoded) {
        if (ch == u'\n') {
            ++line;
        } else if ((ch.unicode() < 0x20 && ch != u'\r' && ch != u'\t') ||
                   (notUtf8 && ch == QChar::ReplacementCharacter)) {
            return IniDamage{IniDamage::Kind::NotText, line, {}};
        }
    }

    const QSet<QString> read(keysRead.begin(), keysRead.end());
    QString section;
    line = 0;
    for (const QStringView raw : QStringView(decoded).split(u'\n')) {
        ++line;
        const QStringView trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';')) {
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            if (trimmed.endsWith(u']')) {
                const QStringView name = trimmed.mid(1, trimmed.size() - 2).trimmed();
                if (name.compare(u"General", Qt::CaseInsensitive) == 0) {
                    section.clear();
                } else if (name.compare(u"%General", Qt::CaseInsensitive) == 0) {
                    section = QStringLiteral("General");
                } else {
                    section = unescapedKey(name);
                }
            }
            continue; // an unclosed header is the format error QSettings itself reports
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals <= 0) {
            continue;
        }
        const QString key = unescapedKey(trimmed.left(equals).trimmed());
        const QString named = normalized(section.isEmpty() ? key : section + u'/' + key);
        if (!named.isEmpty() && (!read.contains(named) || runsOn(trimmed.mid(equals + 1).trimmed()))) {
            return IniDamage{IniDamage::Kind::KeysUnread, line, named};
        }
    }
    return std::nullopt;
}

} // namespace platform

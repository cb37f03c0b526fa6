/*
 * Turns HTML into plain lines in one pass over the source, without building a tree. textOfHtml()
 * cuts out tags and character references, asks the small helpers what each one means, and feeds
 * what is to be shown to HtmlLines, which folds blanks and decides where lines end. Malformed
 * input is no error: an unknown tag is dropped, an unknown reference stays as typed, and a tag cut
 * off ends the reading with the text so far kept.
 */
#include "records/HtmlText.h"

#include <QStringList>

namespace userdb {

namespace {

// The element a tag names, in lower case ("br" of "<BR/>", "p" of "</p >"), and whether it closes.
struct Tag {
    QString name;
    bool closing = false;
};

Tag tagOf(QStringView inside) {
    Tag tag;
    qsizetype i = 0;
    if (i < inside.size() && inside[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype start = i;
    // Stops at the first character that is no letter or digit, so attributes and a final slash
    // stay out. "!DOCTYPE html" gives an empty name, which is in none of the lists, and the tag is
    // simply dropped.
    while (i < inside.size() && (inside[i].isLetterOrNumber())) {
        ++i;
    }
    tag.name = inside.sliced(start, i - start).toString().toLower();
    return tag;
}

bool endsALine(const QString& name) {
    // Lower case, as tagOf() gives the names. An opening "br" is handled by textOfHtml() before
    // this is asked, so its entry here serves only "</br>".
    static const QStringList blocks = {
        QStringLiteral("br"),    QStringLiteral("p"),       QStringLiteral("div"),
        QStringLiteral("tr"),    QStringLiteral("li"),      QStringLiteral("blockquote"),
        QStringLiteral("h1"),    QStringLiteral("h2"),      QStringLiteral("h3"),
        QStringLiteral("h4"),    QStringLiteral("h5"),      QStringLiteral("h6"),
        QStringLiteral("table"), QStringLiteral("pre"),     QStringLiteral("hr"),
        QStringLiteral("ul"),    QStringLiteral("ol"),      QStringLiteral("dt"),
        QStringLiteral("dd"),    QStringLiteral("address"),
    };
    return blocks.contains(name);
}

// Elements whose content is no text of the mail.
bool isHidden(const QString& name) {
    return name == u"head" || name == u"style" || name == u"script" || name == u"title";
}

// The character a reference stands for ("amp", "#12354", "#x3042"), or nothing when unknown.
QString referenced(QStringView name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        // Without digits ("#" or "#x") the conversion fails and ok stays false, as it does for a
        // number too large for uint.
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.sliced(2).toUInt(&ok, 16)
                              : name.sliced(1).toUInt(&ok, 10);
        // Zero, surrogates and numbers above 10FFFF are no characters; the reference then stays in
        // the text as typed.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return {};
        }
        const char32_t c = code;
        // A code above FFFF becomes two QChars, which is why a string is returned.
        return QString::fromUcs4(&c, 1);
    }
    static const struct {
        const char16_t* name;
        const char16_t* text;
    } named[] = {
        {u"amp", u"&"},       {u"lt", u"<"},     {u"gt", u">"},     {u"quot", u"\""}, {u"apos", u"'"},
        {u"nbsp", u"\u00A0"}, {u"yen", u"¥"},    {u"copy", u"©"},   {u"reg", u"®"},   {u"times", u"×"},
        {u"divide", u"÷"},    {u"middot", u"·"}, {u"hellip", u"…"}, {u"ndash", u"–"}, {u"mdash", u"—"},
    };
    for (const auto& entry : named) {
        if (name == QStringView(entry.name)) {
            return QString::fromUtf16(entry.text);
        }
    }
    return {};
}

// Builds the text line by line: m_text holds the finished lines, each with its "\n", and m_line
// the one still open.
class HtmlLines {
public:
    void addText(QChar c, bool preformatted) {
        if (c == u'\r') {
            return;
        }
        // A no-break space is a blank the writer meant, never folded into another (and no
        // character code page 932 holds).
        if (c == QChar(0xA0)) {
            m_line += u' ';
            // A source blank waiting before it is absorbed: "a &nbsp;b" gives one blank,
            // "a&nbsp;&nbsp;b" two.
            m_blankDue = false;
            return;
        }
        if (preformatted && c == u'\n') {
            endLine();
            return;
        }
        if (!preformatted && (c == u' ' || c == u'\t' || c == u'\n')) {
            // Only remembered, and written once a visible character follows: "a", three blanks and
            // "b" give "a b". Blanks at the start of a line leave nothing.
            m_blankDue = !m_line.isEmpty();
            return;
        }
        if (m_blankDue) {
            m_line += u' ';
            m_blankDue = false;
        }
        m_line += c;
    }
    // Character by character, so that a reference follows the same rules as the source: "&#32;"
    // folds like a typed blank.
    void addText(const QString& text, bool preformatted) {
        for (QChar c : text) {
            addText(c, preformatted);
        }
    }
    void endLine() {
        // A waiting blank never got into the line; those found here come from no-break spaces or
        // preformatted text.
        while (m_line.endsWith(u' ')) {
            m_line.chop(1);
        }
        m_text += m_line;
        m_text += u'\n';
        m_line.clear();
        m_blankDue = false;
    }
    // A block's start or end ends the line it follows; it makes no empty line of its own.
    void endBlock() {
        // "</p><p>" thus ends a line once. A paragraph holding only "&nbsp;" is not empty here,
        // and comes out as an empty line.
        if (!m_line.isEmpty()) {
            endLine();
        }
    }
    QString text() {
        // The last line often has no tag after it and would otherwise be lost.
        endBlock();
        return m_text;
    }

private:
    QString m_text;
    QString m_line;
    bool m_blankDue = false;
};

} // namespace

QString textOfHtml(const QString& html) {
    HtmlLines lines;
    // Only the closing tag of this same element clears it: a "</style>" inside a head changes
    // nothing, and an element never closed hides all that follows.
    QString hiddenUntil; // the element whose end shows text again
    // A depth rather than a flag, for nested elements; a stray "</pre>" cannot take it below 0.
    int preformatted = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c == u'<') {
            // Ahead of the search for ">", since a comment may hold tags of its own. One that is
            // never closed swallows the rest.
            if (html.mid(i, 4) == u"<!--") {
                const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            const qsizetype end = html.indexOf(u'>', i + 1);
            if (end < 0) {
                break; // a tag cut off: the part ends there
            }
            const Tag tag = tagOf(QStringView(html).sliced(i + 1, end - i - 1));
            i = end + 1;
            if (!hiddenUntil.isEmpty()) {
                if (tag.closing && tag.name == hiddenUntil) {
                    hiddenUntil.clear();
                }
                continue;
            }
            if (!tag.closing && isHidden(tag.name)) {
                hiddenUntil = tag.name;
                continue;
            }
            if (tag.name == u"pre") {
                preformatted = tag.closing ? qMax(0, preformatted - 1) : preformatted + 1;
            }
            // Ends even an empty line: "a<br><br>b" gives "a", an empty line and "b", where two
            // block tags would give no empty line.
            if (tag.name == u"br" && !tag.closing) {
                lines.endLine();
            } else if (endsALine(tag.name)) {
                lines.endBlock();
            }
            continue;
        }
        if (!hiddenUntil.isEmpty()) {
            ++i;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i + 1);
            // At most 11 characters between "&" and ";", so an ampersand in running text is not
            // paired with a distant semicolon. When nothing fits, the "&" goes out as itself and
            // reading resumes right after it.
            if (end > i + 1 && end - i <= 12) {
                if (const QString text = referenced(QStringView(html).sliced(i + 1, end - i - 1));
                    !text.isEmpty()) {
                    lines.addText(text, preformatted > 0);
                    // Past the whole reference, so its result is not read again: "&amp;lt;" gives
                    // "&lt;", and "&lt;b&gt;" shows "<b>" instead of acting as a tag.
                    i = end + 1;
                    continue;
                }
            }
        }
        lines.addText(c, preformatted > 0);
        ++i;
    }
    return lines.text();
}

} // namespace userdb

/*
 * Writes the package's homepage as HTML, line by line from top to bottom, into the sink it is
 * given. Most values come straight from the answer table and pass through one helper that gives
 * each fact the same look. Facts the author left out are either replaced by a placeholder or
 * dropped with their whole line, depending on the fact.
 */
#include "DocumentLiterals.h"
#include "DocumentWriters.h"

namespace docwizard {

void writeHomepage(platform::LineSink& out, const AnswerTable& answers) {
    // The indexes are fixed step numbers, so a change in the order of the wizard's steps would put
    // answers under the wrong labels here.
    const auto& TD = answers.TD;
    const AdditionalFacts& facts = answers.Facts;
    // Answers go into the page unescaped: the author may put markup of his own into them.
    const QString QuoteChar(QChar(34));
    const QString LabelPrefix = QStringLiteral("<FONT color=") + QuoteChar + QStringLiteral("#009900") +
                                QuoteChar + QStringLiteral("><B>");
    // Each fact is a green bold label, a full-width colon (U+FF1A) and the value indented by two
    // ideographic spaces.
    const auto fact = [&](const QString& label, const QString& rest) {
        // Label and value go out as a single line of the file; the breaks seen in the browser come
        // from the tags alone.
        out.writeLine(LabelPrefix + label + QStringLiteral("</B></FONT>：<BR>　　") + rest +
                      QStringLiteral("<BR>"));
    };

    // The preview finds unfilled places by searching the text for these same constants, so a
    // placeholder typed in here by hand would not be listed there.
    const auto orPlaceholder = [](const QString& value, QStringView placeholder) {
        return value.isEmpty() ? placeholder.toString() : value;
    };
    // The target stands between double quotes, so a quote typed in the answer would end the
    // attribute early.
    const auto link = [&](const QString& target, const QString& text) {
        return QStringLiteral("<A href=") + QuoteChar + target + QuoteChar + u'>' + text +
               QStringLiteral("</A>");
    };

    out.writeLine(u"<HTML>");
    out.writeLine(u"<HEAD>");
    out.writeLine(QStringLiteral("<TITLE>") + TD[23] + QStringLiteral("のホームページ（ソフト") + TD[1] +
                  QStringLiteral("）</TITLE>"));
    out.writeLine(u"</HEAD>");
    out.writeLine(u"<BODY>");
    out.writeLine(QStringLiteral("<H1 align=") + QuoteChar + QStringLiteral("center") + QuoteChar +
                  QStringLiteral(">フリーソフト</H1>"));
    out.writeLine(u"アイコンをクリックするとダウンロードされます。<BR>　注：拡張子「."
                  u"lzh」をディスクに保存する状態にしてください。<HR>");
    // The icon links to the archive under ./fw/; the asterisk texts stand where the author gave
    // no fact, to be replaced by hand.
    out.writeLine(LabelPrefix + QStringLiteral("ソフト名</B></FONT>：<BR><A href=") + QuoteChar +
                  QStringLiteral("./fw/") + TD[2] + QuoteChar + QStringLiteral("><IMG src=") + QuoteChar +
                  orPlaceholder(facts.iconFile, homepagePlaceholders::kIcon) + QuoteChar +
                  QStringLiteral("></A><FONT size=") + QuoteChar + QStringLiteral("6") + QuoteChar +
                  QStringLiteral("><B>") + TD[0] + QStringLiteral("</B></FONT><BR>"));
    // An empty version leaves out the whole entry, with no placeholder, so the preview does not
    // count it as left to do. The mail address and homepage entries below behave the same way.
    if (!facts.version.isEmpty()) {
        fact(QStringLiteral("バージョン"), facts.version);
    }
    fact(QStringLiteral("説明"), orPlaceholder(facts.description, homepagePlaceholders::kDescription));
    fact(QStringLiteral("ファイル名"), TD[2]);
    // Tests whether a size was measured, not its value: an archive of 0 bytes still shows a
    // number, and only an absent size gives the placeholder. composeDocuments fills ArchiveBytes
    // just before this writer runs.
    fact(QStringLiteral("サイズ"),
         answers.ArchiveBytes ? withThousandsSeparators(*answers.ArchiveBytes) + QStringLiteral("バイト")
                              : homepagePlaceholders::kSize.toString());
    fact(QStringLiteral("著作権情報"), QStringLiteral("Copyright (c) ") + TD[3]);
    if (!facts.mailAddress.isEmpty()) {
        // The address serves twice, after "mailto:" as the target and alone as the visible text.
        fact(QStringLiteral("連絡先"),
             link(QStringLiteral("mailto:") + facts.mailAddress, facts.mailAddress));
    }
    if (!facts.homepageUrl.isEmpty()) {
        fact(QStringLiteral("ホームページ"), link(facts.homepageUrl, facts.homepageUrl));
    }
    fact(QStringLiteral("言語"), QStringLiteral("日本語"));
    fact(QStringLiteral("必要ＤＬＬ"), TD[4]);
    fact(QStringLiteral("対応機種"), TD[5]);
    fact(QStringLiteral("掲載日"), TD[11]);
    fact(QStringLiteral("ソフトウエア種別"), TD[12]);
    out.writeLine(QStringLiteral("<HR><A href=") + QuoteChar + QStringLiteral("welcome.htm") + QuoteChar +
                  QStringLiteral(">目次へ戻る</A>"));
    out.writeLine(u"</BODY>");
    out.writeLine(u"</HTML>");
}

} // namespace docwizard

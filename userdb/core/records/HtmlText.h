#pragma once

#include <QString>

namespace userdb {

// The text a mail program shows for an HTML mail part, line by line: what the user typed into
// a mailer that sends HTML only. A line break (<br>) and the end or start of a block (<p>,
// <div>, <tr>, <li>, <blockquote>, headings) end a line; every other tag is dropped, and with
// it what <head>, <style>, <script> and comments hold; the blanks and line ends of the source
// count as one blank each, as a browser shows them, except inside <pre>; character references
// (&amp;, &nbsp;, &#12354;, &#x3042; and the common named ones) become their characters. Lines
// come out ended by "\n", without blanks at their ends.
QString textOfHtml(const QString& html);

} // namespace userdb

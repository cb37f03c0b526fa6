#include "records/FlowedText.h"

#include <QStringList>

namespace userdb {

namespace {

struct FlowedLine {
    int depth = 0;   // how many ">" begin it
    QString content; // after the marks and the stuffed blank
    bool flowed() const { return content.endsWith(u' ') && content != u"-- "; }
};

FlowedLine parsed(QStringView line) {
    FlowedLine parsed;
    while (parsed.depth < line.size() && line[parsed.depth] == u'>') {
        ++parsed.depth;
    }
    QStringView content = line.sliced(parsed.depth);
    if (content.startsWith(u' ')) {
        content = content.sliced(1);
    }
    parsed.content = content.toString();
    return parsed;
}

QString withMarks(int depth, const QString& content) {
    if (depth == 0) {
        return content;
    }
    return QString(depth, u'>') + u' ' + content;
}

} // namespace

QString unflowedText(const QString& text, bool deleteSpace) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast(); // the end of the last line, not a line of its own
    }
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < lines.size()) {
        FlowedLine joined = parsed(lines[i++]);
        // Whether the line last taken goes on: the paragraph ends with its first fixed line.
        bool goesOn = joined.flowed();
        while (goesOn && i < lines.size()) {
            const FlowedLine next = parsed(lines[i]);
            if (next.depth != joined.depth) {
                break; // a change of quoting ends the paragraph, whatever the writer meant
            }
            if (deleteSpace) {
                joined.content.chop(1);
            }
            joined.content += next.content;
            goesOn = next.flowed();
            ++i;
        }
        if (goesOn && deleteSpace) {
            joined.content.chop(1);
        }
        out += withMarks(joined.depth, joined.content);
        out += u'\n';
    }
    return out;
}

} // namespace userdb

#include "records/RegistrationForm.h"

#include "records/SearchFold.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace userdb {

namespace {

struct PromptWords {
    QStringList RegistrationForm::*answers;
    std::vector<QString> words; // in the search's folded form; any one of them names the prompt
};

// A prompt is known by the first key word on its line, since an answer written after it may
// hold key words of its own ("hotel" holds "tel"); of two at one place, the earlier in this
// list: "支払う金額" is the amount, not the method.
const std::vector<PromptWords>& promptWords() {
    static const std::vector<PromptWords> table = [] {
        const auto fold = [](std::initializer_list<const char16_t*> words) {
            std::vector<QString> folded;
            for (const char16_t* w : words) {
                folded.push_back(searchFolded(QStringView(w)));
            }
            return folded;
        };
        return std::vector<PromptWords>{
            {&RegistrationForm::amount, fold({u"金額"})},
            {&RegistrationForm::payment,
             fold({u"支払方法", u"支払い方法", u"支払の方法", u"支払いの方法", u"支払方"})},
            {&RegistrationForm::software, fold({u"ソフト名", u"ソフトの名前", u"ソフトウェア名"})},
            {&RegistrationForm::fileNumber, fold({u"ファイルナンバー", u"ファイル番号", u"ファイルno"})},
            {&RegistrationForm::source, fold({u"入手"})},
            {&RegistrationForm::name, fold({u"氏名", u"名前", u"ふりがな", u"よみがな"})},
            {&RegistrationForm::userId, fold({u"ユーザーid", u"ユーザid", u"id"})},
            {&RegistrationForm::email, fold({u"メール", u"mail"})},
            {&RegistrationForm::phone, fold({u"電話", u"tel"})},
            {&RegistrationForm::address, fold({u"住所", u"郵便番号", u"〒"})},
            {&RegistrationForm::comment, fold({u"感想", u"質問", u"コメント", u"ご意見"})},
        };
    }();
    return table;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) {
        ++b;
    }
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return s.sliced(b, e - b);
}

// The line without the quoting of a reply: any run of ">", "＞", "|" and "｜", blanks between.
QStringView unquoted(QStringView line) {
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'>' || c == u'＞' || c == u'|' || c == u'｜' || isBlank(c)) {
            ++i;
        } else {
            break;
        }
    }
    return trimmed(line.sliced(i));
}

// The rule under an answer as Quillet writes it (macrons, tildes) or as a user retypes it.
bool isRule(QStringView line) {
    if (line.size() < 3) {
        return false;
    }
    for (QChar c : line) {
        if (!QStringView(u"￣~～〜-－ー―─=＝_＿").contains(c)) {
            return false;
        }
    }
    return true;
}

bool isSignatureSeparator(QStringView rawLine) {
    return rawLine == u"--" || rawLine == u"-- ";
}

// Quillet's own rule, which no signature or divider imitates: a run of macrons.
bool isMacronRule(QStringView line) {
    return line.size() >= 3 && std::all_of(line.begin(), line.end(), [](QChar c) { return c == u'￣'; });
}

// A line that begins the mail a reply quotes or a forward holds: a divider naming a message
// ("-----Original Message-----", "-------- 転送メッセージ --------") or the line a mailer puts
// above the quotation ("On …, 作者 wrote:", "2026年12月19日(土) 9:00 作者 <author@example.jp>:",
// "…、作者 <author@example.jp>のメール:"). An answer written above it ends there, rule or not.
bool beginsAnotherMail(QStringView line) {
    static const QRegularExpression divider(
        QStringLiteral("^[-=_＿－―]{2,}.*(message|forward|original|メッセージ|転送|返信).*[-=_＿－―]{2,}$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribution(
        QStringLiteral("(wrote|書きました|のメール|のメッセージ|<[^<>@ ]+@[^<>@ ]+>)[ \\t\\x{3000}]*[:：]$"),
        QRegularExpression::CaseInsensitiveOption);
    return divider.match(line).hasMatch() || attribution.match(line).hasMatch();
}

bool isOpening(QChar c) {
    return c == u'(' || c == u'（' || c == u'[' || c == u'［' || c == u'【' || c == u'「';
}
bool isClosing(QChar c) {
    return c == u')' || c == u'）' || c == u']' || c == u'］' || c == u'】' || c == u'」';
}

bool closes(QStringView rest) {
    for (QChar c : rest) {
        if (isClosing(c)) {
            return true;
        }
    }
    return false;
}

struct PromptLine {
    const PromptWords* prompt;
    QString answer; // what follows the prompt on its line
};

// A line that starts with "★" (or "☆") and names one of the prompts. The prompt runs from the
// star over its key word to the first blank or colon after it, a bracketed part ("(通常1000円
// 詳しくは…)") and what directly follows it included; the rest of the line is an answer.
std::optional<PromptLine> promptLine(QStringView line) {
    if (line.isEmpty() || (line[0] != u'★' && line[0] != u'☆')) {
        return std::nullopt;
    }
    QString folded;
    std::vector<qsizetype> origins;
    foldForSearch(line, folded, &origins);
    const PromptWords* entry = nullptr;
    qsizetype at = -1, length = 0;
    for (const PromptWords& candidate : promptWords()) {
        for (const QString& word : candidate.words) {
            const qsizetype found = folded.indexOf(word);
            if (found >= 0 && (at < 0 || found < at)) {
                at = found;
                length = word.size();
                entry = &candidate;
            }
        }
    }
    if (!entry) {
        return std::nullopt;
    }
    qsizetype i = origins[std::size_t(at + length)];
    int depth = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (isOpening(c)) {
            ++depth;
        } else if (isClosing(c) && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == u':' || c == u'：')) {
            ++i;
            break;
        } else if (depth == 0 && isBlank(c)) {
            // A bracketed part after blanks still belongs to the prompt.
            qsizetype next = i;
            while (next < line.size() && isBlank(line[next])) {
                ++next;
            }
            if (next < line.size() && isOpening(line[next]) && closes(line.sliced(next))) {
                i = next;
                continue;
            }
            break;
        }
        ++i;
    }
    QStringView answer = trimmed(line.sliced(i));
    // "★メール ： taro@…": the colon after a blank; "…のいずれか → 銀行振込": an arrow to the answer.
    while (!answer.isEmpty()) {
        if (QStringView(u":：→⇒").contains(answer[0])) {
            answer = trimmed(answer.sliced(1));
        } else if (answer.startsWith(u"->") || answer.startsWith(u"=>")) {
            answer = trimmed(answer.sliced(2));
        } else {
            break;
        }
    }
    return PromptLine{entry, answer.toString()};
}

std::vector<QStringView> splitLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            lines.push_back(text.sliced(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.sliced(start));
    }
    return lines;
}

} // namespace

std::optional<RegistrationForm> readRegistrationForm(QStringView text) {
    const std::vector<QStringView> raws = splitLines(text);
    std::vector<QStringView> lines;
    std::vector<std::optional<PromptLine>> prompts;
    lines.reserve(raws.size());
    prompts.reserve(raws.size());
    for (QStringView raw : raws) {
        lines.push_back(unquoted(raw));
        prompts.push_back(promptLine(lines.back()));
    }
    // Whether Quillet's rule comes below a line before the next prompt (or the end of the mail):
    // an answer whose rule is still to come goes on over blank lines.
    std::vector<bool> ruleBelow(lines.size() + 1, false);
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (prompts[i] || beginsAnotherMail(lines[i]) || isSignatureSeparator(raws[i])) {
            ruleBelow[i] = false;
        } else {
            ruleBelow[i] = isMacronRule(lines[i]) || ruleBelow[i + 1];
        }
    }

    RegistrationForm form;
    std::vector<bool> seen(promptWords().size());
    int promptCount = 0;
    QStringList* answers = nullptr; // of the prompt being read; null outside the form
    int blankRun = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        if (const std::optional<PromptLine>& prompt = prompts[n]) {
            QStringList& list = form.*(prompt->prompt->answers);
            const auto index = std::size_t(prompt->prompt - promptWords().data());
            if (!seen[index]) {
                seen[index] = true;
                ++promptCount;
            }
            // A prompt met again (the form quoted twice) adds nothing to an answer given.
            answers = list.isEmpty() ? &list : nullptr;
            if (answers && !prompt->answer.isEmpty()) {
                answers->append(prompt->answer);
            }
            blankRun = 0;
            continue;
        }
        if (!answers) {
            continue;
        }
        if (isRule(line) || isSignatureSeparator(raws[n]) || beginsAnotherMail(line)) {
            answers = nullptr;
            continue;
        }
        if (line.isEmpty()) {
            // Two blank lines after an answer whose rule was deleted: what follows is the
            // mail's own text (a closing word, a signature), not more of the answer.
            if (++blankRun >= 2 && !answers->isEmpty() && !ruleBelow[n]) {
                answers = nullptr;
            }
            continue;
        }
        blankRun = 0;
        if (answers == &form.amount && line == u"円") {
            continue; // the unit Quillet prints on the answer line
        }
        answers->append(line.toString());
    }
    if (promptCount < 2) {
        return std::nullopt;
    }
    return form;
}

} // namespace userdb

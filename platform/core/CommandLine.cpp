/*
 * Turns program arguments into a request to run, print or fail, and writes the text of the last
 * two. readCommandLine() decides without any output, and answer() then writes and gives the exit
 * code, or nothing when the program is to run. Before the toolkit's application object exists,
 * answerCommandLineFirst() drops the toolkit's options first; afterwards answerCommandLine() takes
 * the arguments that object left. Both replace the caller's request whole.
 */
#include "CommandLine.h"

#include "ConsoleOutput.h"

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kHelpOptions[] = {QStringLiteral("-h"), QStringLiteral("--help")};
const QString kVersionOptions[] = {QStringLiteral("-v"), QStringLiteral("--version")};

bool isOneOf(const QString& argument, const QString (&options)[2]) {
    return argument == options[0] || argument == options[1];
}

bool looksLikeOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(u'-');
}

// Columns on a terminal: wide characters (kana, kanji, full-width forms) take two.
qsizetype displayWidth(const QString& text) {
    qsizetype width = 0;
    for (const QChar c : text) {
        width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return width;
}

QString optionSyntax(const CommandLineOption& option) {
    // Four spaces stand where the built-in rows have "-h, ", so the long names line up.
    return u"    --"_s + option.name + (option.valueName.isEmpty() ? QString() : u'=' + option.valueName);
}

// The pointer leads into program.options and holds only while that list is unchanged.
const CommandLineOption* findOption(const ProgramDescription& program, const QString& name) {
    for (const CommandLineOption& option : program.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

void write(std::FILE* stream, const QString& text) {
    writeText(stream == stdout ? StandardStream::Output : StandardStream::Error, text);
}

// Says the help, the version or the mistake; nothing when the program is to run.
std::optional<int> answer(const CommandLineRequest& request);

} // namespace

QString programVersion() {
    return QStringLiteral(VANTOKI_VERSION);
}

QString helpText(const ProgramDescription& program) {
    QString usage = u"使い方: "_s + program.name + u" [オプション]"_s;
    if (!program.operands.isEmpty()) {
        usage += u' ' + program.operands;
    }
    QList<std::pair<QString, QString>> rows;
    for (const CommandLineOption& option : program.options) {
        rows.append({optionSyntax(option), option.help});
    }
    rows.append({u"-h, --help"_s, u"この説明を表示して終了します。"_s});
    rows.append({u"-v, --version"_s, u"バージョンを表示して終了します。"_s});
    qsizetype column = 0;
    for (const auto& row : rows) {
        column = std::max(column, displayWidth(row.first));
    }
    // The description ends its own last line, so the "\n" after it makes an empty line.
    QString text = usage + u"\n\n"_s + program.description + u"\nオプション:\n"_s;
    for (const auto& [syntax, help] : rows) {
        // The widest row sets the column: "    --title=文字列" takes 12 + 6 = 18, so "-h, --help"
        // with its 10 is followed by 18 - 10 + 2 = 10 spaces.
        text += u"  "_s + syntax + QString(column - displayWidth(syntax) + 2, u' ') + help + u'\n';
    }
    return text;
}

QString versionText(const ProgramDescription& program) {
    return program.name + u' ' + programVersion() + u'\n';
}

QString usageErrorText(const ProgramDescription& program, const QString& mistake) {
    return program.name + u": "_s + mistake + u"\n「"_s + program.name +
           u" --help」で使い方を表示します。\n"_s;
}

CommandLineRequest readCommandLine(const QStringList& arguments, const ProgramDescription& program) {
    const qsizetype endOfOptions = arguments.indexOf(QStringLiteral("--"));
    // This is the front part of arguments, so one index i serves both lists below; without "--" it
    // is the whole list.
    const QStringList options = arguments.mid(0, endOfOptions < 0 ? arguments.size() : endOfOptions);
    // Help is searched for through all options before version is, so "-v -h" prints the help. A
    // "-h" standing as another option's value counts as well.
    for (const QString& argument : options) {
        if (isOneOf(argument, kHelpOptions)) {
            return {CommandLineRequest::Action::Print, helpText(program), {}, {}};
        }
    }
    for (const QString& argument : options) {
        if (isOneOf(argument, kVersionOptions)) {
            return {CommandLineRequest::Action::Print, versionText(program), {}, {}};
        }
    }

    const auto fail = [&program](const QString& mistake) {
        return CommandLineRequest{CommandLineRequest::Action::Fail, usageErrorText(program, mistake), {}, {}};
    };
    QStringList operands;
    QHash<QString, QStringList> values;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == endOfOptions) {
            continue;
        }
        // Past the first "--" all is operand, even "-x" or a second "--".
        if (i >= options.size() || !looksLikeOption(argument)) {
            operands << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // "--title=A=B" has its first "=" at 7: mid(2, 5) gives "title" and the value is "A=B". An
        // argument with one dash, such as "-x", gets an empty name and so matches no named option.
        const QString name =
            argument.startsWith(u"--"_s) ? argument.mid(2, equals < 0 ? -1 : equals - 2) : QString();
        const QString given = equals < 0 ? argument : argument.left(equals);
        const CommandLineOption* option = findOption(program, name);
        if (option == nullptr) {
            return fail(u"「"_s + given + u"」というオプションはありません。"_s);
        }
        if (option->valueName.isEmpty()) {
            if (equals >= 0) {
                return fail(u"「"_s + given + u"」には値を付けられません。"_s);
            }
            // An empty entry marks each use, so isSet() finds the switch and its uses can be
            // counted.
            values[name] << QString();
        } else if (equals >= 0) {
            values[name] << argument.mid(equals + 1);
        } else if (i + 1 < options.size()) {
            // The next argument is taken as it stands, even "-x", and ++i keeps it from being read
            // again. The bound is options.size(), so "--title -- a" is a missing value rather than
            // the title "--".
            values[name] << arguments[++i];
        } else {
            return fail(u"「"_s + given + u"」には"_s + option->valueName + u"が必要です。"_s);
        }
    }
    if (operands.size() > program.maxOperands) {
        // The index maxOperands is the first one too many: with 1 allowed, "a b c" names "b".
        return fail(u"余分な引数「"_s + operands[program.maxOperands] + u"」があります。"_s);
    }
    return {CommandLineRequest::Action::Run, {}, operands, values};
}

QStringList withoutToolkitOptions(const QStringList& arguments, const ProgramDescription& program) {
    // Those of QGuiApplication, QApplication and the X11 platform in Qt 6, which also reads them
    // with two dashes.
    static const QStringList withValue = {
        u"platform"_s,        u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s,
        u"qwindowgeometry"_s, u"qwindowtitle"_s,       u"qwindowicon"_s,   u"session"_s,
        u"style"_s,           u"stylesheet"_s,         u"display"_s,       u"name"_s,
        u"visual"_s};
    static const QStringList switches = {u"reverse"_s, u"widgetcount"_s, u"dograb"_s,
                                         u"nograb"_s,  u"sync"_s,        u"testability"_s};
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--"_s) {
            // The "--" stays with all that follows, since readCommandLine() needs it to find the
            // end of the options.
            left << arguments.mid(i);
            break;
        }
        const QString name = argument.startsWith(u"--"_s) ? argument.mid(2)
                             : argument.startsWith(u'-')  ? argument.mid(1)
                                                          : QString();
        const qsizetype equals = name.indexOf(u'=');
        const QString bare = equals < 0 ? name : name.left(equals);
        if (bare.isEmpty() || findOption(program, bare) != nullptr) {
            left << argument; // an operand, or the program's own option
            continue;
        }
        // A switch written with a value, "-reverse=1", is not dropped here and reaches
        // readCommandLine() as an unknown option.
        if (bare == u"qmljsdebugger"_s || (equals < 0 && switches.contains(name))) {
            continue;
        }
        if (withValue.contains(bare)) {
            // "-platform xcb" drops two arguments, "-platform=xcb" one; as the last argument,
            // "-platform" goes alone.
            if (equals < 0 && i + 1 < arguments.size()) {
                ++i; // the value
            }
            continue;
        }
        // Unknown options stay, so that readCommandLine() can name the mistake.
        left << argument;
    }
    return left;
}

std::optional<int> answerCommandLineFirst(int argc, char** argv, const ProgramDescription& program,
                                          CommandLineRequest& request) {
    request = readCommandLine(withoutToolkitOptions(programArguments(argc, argv), program), program);
    return answer(request);
}

std::optional<int> answerCommandLine(const QStringList& applicationArguments,
                                     const ProgramDescription& program, CommandLineRequest& request) {
    // The application's list begins with the program's name, which mid(1) drops.
    request = readCommandLine(applicationArguments.mid(1), program);
    return answer(request);
}

namespace {

std::optional<int> answer(const CommandLineRequest& request) {
    switch (request.action) {
    case CommandLineRequest::Action::Run:
        return std::nullopt;
    case CommandLineRequest::Action::Print:
        write(stdout, request.text);
        break;
    case CommandLineRequest::Action::Fail:
        write(stderr, request.text);
        break;
    }
    return request.exitCode();
}

} // namespace

int reportUsageError(const QString& text) {
    write(stderr, text);
    // The same code that exitCode() gives for Fail; change both together.
    return 2;
}

} // namespace platform

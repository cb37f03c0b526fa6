#include "CommandLine.h"

#include <cstdio>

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

void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

QString programVersion() {
    return QStringLiteral(VANTOKI_VERSION);
}

QString helpText(const ProgramDescription& program) {
    QString usage = u"使い方: "_s + program.name + u" [オプション]"_s;
    if (!program.operands.isEmpty()) {
        usage += u' ' + program.operands;
    }
    return usage + u"\n\n"_s + program.description + u"\n"_s +
           u"オプション:\n"
           u"  -h, --help     この説明を表示して終了します。\n"
           u"  -v, --version  バージョンを表示して終了します。\n"_s;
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
    const QStringList options = arguments.mid(0, endOfOptions < 0 ? arguments.size() : endOfOptions);
    for (const QString& argument : options) {
        if (isOneOf(argument, kHelpOptions)) {
            return {CommandLineRequest::Action::Print, helpText(program), {}};
        }
    }
    for (const QString& argument : options) {
        if (isOneOf(argument, kVersionOptions)) {
            return {CommandLineRequest::Action::Print, versionText(program), {}};
        }
    }

    QStringList operands;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == endOfOptions) {
            continue;
        }
        if (i < options.size() && looksLikeOption(argument)) {
            return {CommandLineRequest::Action::Fail,
                    usageErrorText(program, u"「"_s + argument + u"」というオプションはありません。"_s),
                    {}};
        }
        operands << argument;
    }
    if (operands.size() > program.maxOperands) {
        const QString extra = operands[program.maxOperands];
        return {CommandLineRequest::Action::Fail,
                usageErrorText(program, u"余分な引数「"_s + extra + u"」があります。"_s),
                {}};
    }
    return {CommandLineRequest::Action::Run, {}, operands};
}

std::optional<int> answerInformationRequest(int argc, char** argv, const ProgramDescription& program) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLineRequest request = readCommandLine(arguments, program);
    if (request.action != CommandLineRequest::Action::Print) {
        return std::nullopt;
    }
    write(stdout, request.text);
    return request.exitCode();
}

std::optional<int> answerCommandLine(const QStringList& applicationArguments,
                                     const ProgramDescription& program, QStringList& operands) {
    const CommandLineRequest request = readCommandLine(applicationArguments.mid(1), program);
    switch (request.action) {
    case CommandLineRequest::Action::Run:
        operands = request.operands;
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

int reportUsageError(const QString& text) {
    write(stderr, text);
    return 2;
}

} // namespace platform

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// An option of the program's own, beside -h/--help and -v/--version: --name for a switch,
// --name=VALUE or --name VALUE for one that takes a value.
struct CommandLineOption {
    QString name;      // the long name without its dashes: "title" for --title
    QString valueName; // how --help shows the value, "文字列"; empty for a switch
    QString help;      // one line for --help
};

// How a program presents itself: on its command line, in the desktop's menu and to the window
// system, which finds the program's desktop entry and icon by `desktopId`.
struct ProgramDescription {
    QString name;      // "Rostera", also the executable's name
    QString desktopId; // "com.vantoki.Rostera"
    QString operands;  // how --help shows them, "[フォルダ]"; empty when the program takes none
    int maxOperands = 0;
    QString description; // what the program does and what its operands mean: lines, each ending in "\n"
    QList<CommandLineOption> options;
};

// The version of both programs, as the project's build states it.
QString programVersion();

QString helpText(const ProgramDescription& program);
QString versionText(const ProgramDescription& program);

// What the command line asks of a program.
struct CommandLineRequest {
    enum class Action { Run, Print, Fail };
    Action action = Action::Run;
    QString text;         // Print: for standard output; Fail: for standard error
    QStringList operands; // Run: the arguments that are not options, in order
    // Run: for each of the program's options given, its values in order (an empty one for each
    // use of a switch).
    QHash<QString, QStringList> values;
    int exitCode() const { return action == Action::Fail ? 2 : 0; }
    bool isSet(const QString& option) const { return values.contains(option); }
    // The last value given, which overrides earlier ones.
    QString value(const QString& option) const {
        return values.value(option).value(values.value(option).size() - 1);
    }
};

// Reads the arguments after the program's name. -h/--help and then -v/--version win over every
// other argument, so that they answer even beside a mistake; "--" ends the options, and a lone
// "-" is an operand. Any other argument that starts with "-" must be one of the program's options.
CommandLineRequest readCommandLine(const QStringList& arguments, const ProgramDescription& program);

// A mistake on the command line in the form readCommandLine uses: the program's name, the
// mistake and the hint to --help.
QString usageErrorText(const ProgramDescription& program, const QString& mistake);

// The arguments without the options that Qt's application object takes for itself (-platform
// NAME, -style NAME, -reverse, -display NAME ... , also written with two dashes), as they stand
// before that object exists: what is left is the program's own command line.
// The program's own options stay, whatever their names.
QStringList withoutToolkitOptions(const QStringList& arguments, const ProgramDescription& program);

// The arguments after the program's name, as the system passed them.
QStringList programArguments(int argc, char** argv);

// The program's edge.
// Before the application object exists, so that no display is needed: reads the command line
// without the toolkit's options; answers --help and --version on standard output and a mistake
// on standard error (exit code 2), or fills `request` and gives nothing when the program is to run.
std::optional<int> answerCommandLineFirst(int argc, char** argv, const ProgramDescription& program,
                                          CommandLineRequest& request);
// After the application object has taken the toolkit's own options (-platform, -style...):
// fills `request` and gives nothing when the program is to run, else says the help, version or
// usage error and gives the exit code.
std::optional<int> answerCommandLine(const QStringList& applicationArguments,
                                     const ProgramDescription& program, CommandLineRequest& request);
// Says a text on standard error and gives the exit code of a usage error.
int reportUsageError(const QString& text);

} // namespace platform

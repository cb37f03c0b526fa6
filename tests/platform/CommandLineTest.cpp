/*
 * Tests how a program's arguments become a request to run, to print a text or to fail, within the
 * limits its ProgramDescription sets. readCommandLine sorts the arguments into operands and option
 * values, or answers with the help, version or error text, while withoutToolkitOptions takes out
 * the options meant for the toolkit. The same description feeds helpText, so the tests use a few
 * small descriptions throughout and compare whole texts, Japanese wording and spacing included.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

using namespace platform;
using Action = CommandLineRequest::Action;

namespace {

// The 1 is the largest number of operands, and the text before it names the operand in the usage
// line.
ProgramDescription folderProgram() {
    return {QStringLiteral("Rostera"),
            QStringLiteral("com.vantoki.Rostera"),
            QStringLiteral("[フォルダ]"),
            1,
            QStringLiteral("名簿を編集します。\n"),
            {}};
}

// No operand name and a limit of 0: the usage line ends after the options, and any operand is a
// mistake.
ProgramDescription plainProgram() {
    return {QStringLiteral("Quillet"),
            QStringLiteral("com.vantoki.Quillet"),
            {},
            0,
            QStringLiteral("文書を作ります。\n"),
            {}};
}

struct Case {
    QStringList arguments;
    Action action;
    QStringList operands; // Run
    const char* text;     // Print or Fail: the whole text; "help" and "version" stand for those texts
};

// Option values are not compared here; the test of options with values does that itself. A mistake
// must come with exit code 2, running and printing with 0.
void expectRequest(const ProgramDescription& program, const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.arguments.join(u' ').toStdString());
        const CommandLineRequest request = readCommandLine(c.arguments, program);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.operands, c.operands);
        QString expected = QString::fromUtf8(c.text);
        // The two words are replaced by the program's real texts, so a case need not repeat them.
        // No error text consists of just one of these words, so the two uses do not clash.
        if (expected == u"help") {
            expected = helpText(program);
        } else if (expected == u"version") {
            expected = versionText(program);
        }
        EXPECT_EQ(request.text.toStdString(), expected.toStdString());
        EXPECT_EQ(request.exitCode(), c.action == Action::Fail ? 2 : 0);
    }
}

} // namespace

TEST(CommandLineTest, OneOperandHelpVersionAndMistakes) {
    const QString versionOption = QStringLiteral("--version");
    // With a limit of 1, the message names the first operand too many: "a b" complains of "b". On
    // a mistake the operands are empty even if a good one came before, as with "pkg -q".
    expectRequest(
        folderProgram(),
        {
            {{}, Action::Run, {}, ""},
            {{QStringLiteral("/data/pkg")}, Action::Run, {QStringLiteral("/data/pkg")}, ""},
            {{QStringLiteral("相対 フォルダ")}, Action::Run, {QStringLiteral("相対 フォルダ")}, ""},
            // A lone "-" is a name, and after "--" everything is.
            {{QStringLiteral("-")}, Action::Run, {QStringLiteral("-")}, ""},
            {{QStringLiteral("--"), QStringLiteral("--help")}, Action::Run, {QStringLiteral("--help")}, ""},
            {{QStringLiteral("--"), QStringLiteral("-x")}, Action::Run, {QStringLiteral("-x")}, ""},
            {{QStringLiteral("--help")}, Action::Print, {}, "help"},
            {{QStringLiteral("-h")}, Action::Print, {}, "help"},
            {{versionOption}, Action::Print, {}, "version"},
            {{QStringLiteral("-v")}, Action::Print, {}, "version"},
            // Help wins over version and over mistakes, wherever it stands.
            {{versionOption, QStringLiteral("--help")}, Action::Print, {}, "help"},
            {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("-h")}, Action::Print, {}, "help"},
            {{QStringLiteral("--frob"), versionOption}, Action::Print, {}, "version"},
            {{QStringLiteral("--frob")},
             Action::Fail,
             {},
             "Rostera: 「--frob」というオプションはありません。\n「Rostera --help」で使い方を表示します。\n"},
            {{QStringLiteral("pkg"), QStringLiteral("-q")},
             Action::Fail,
             {},
             "Rostera: 「-q」というオプションはありません。\n「Rostera --help」で使い方を表示します。\n"},
            {{QStringLiteral("a"), QStringLiteral("b")},
             Action::Fail,
             {},
             "Rostera: 余分な引数「b」があります。\n「Rostera --help」で使い方を表示します。\n"},
            // An option after "--" is not one, so --help there asks for nothing.
            {{QStringLiteral("a"), QStringLiteral("--"), QStringLiteral("--help")},
             Action::Fail,
             {},
             "Rostera: 余分な引数「--help」があります。\n「Rostera --help」で使い方を表示します。\n"},
        });
}

TEST(CommandLineTest, AProgramWithoutOperandsRefusesAny) {
    expectRequest(plainProgram(),
                  {
                      {{}, Action::Run, {}, ""},
                      {{QStringLiteral("x")},
                       Action::Fail,
                       {},
                       "Quillet: 余分な引数「x」があります。\n「Quillet --help」で使い方を表示します。\n"},
                      {{QStringLiteral("--help")}, Action::Print, {}, "help"},
                  });
}

TEST(CommandLineTest, HelpShowsUsageDescriptionAndOptions) {
    // Both explanations begin in the same column, two spaces after the longest option,
    // "--version".
    EXPECT_EQ(helpText(folderProgram()).toStdString(), "使い方: Rostera [オプション] [フォルダ]\n"
                                                       "\n"
                                                       "名簿を編集します。\n"
                                                       "\n"
                                                       "オプション:\n"
                                                       "  -h, --help     この説明を表示して終了します。\n"
                                                       "  -v, --version  バージョンを表示して終了します。\n");
    // With no operand name, nothing follows the options in brackets, not even a space.
    EXPECT_TRUE(helpText(plainProgram())
                    .startsWith(QStringLiteral("使い方: Quillet [オプション]\n\n文書を作ります。\n")));
}

TEST(CommandLineTest, VersionIsTheProjects) {
    // The literals are joined at compile time, so the macro has to be a string literal itself.
    EXPECT_EQ(versionText(plainProgram()).toStdString(), "Quillet " VANTOKI_TEST_VERSION "\n");
    EXPECT_EQ(programVersion().toStdString(), VANTOKI_TEST_VERSION);
}

namespace {

ProgramDescription programWithOptions() {
    ProgramDescription program = plainProgram();
    program.maxOperands = 1;
    // An empty second field marks an option without a value; otherwise the field names the value
    // in the help and in the message when the value is absent.
    program.options = {
        {QStringLiteral("write"), {}, QStringLiteral("尋ねずに書き出します。")},
        {QStringLiteral("title"), QStringLiteral("文字列"), QStringLiteral("題名を変えます。")}};
    return program;
}

} // namespace

TEST(CommandLineTest, TheProgramsOwnOptionsWithAndWithoutValues) {
    const ProgramDescription program = programWithOptions();
    // values maps an option to everything given for it, in order. --write takes no value but still
    // leaves one empty entry, so that its being given can be seen.
    struct OptionCase {
        QStringList arguments;
        QHash<QString, QStringList> values;
        QStringList operands;
    };
    const QString write = QStringLiteral("write");
    const QString title = QStringLiteral("title");
    // After "--title" the next argument is taken as the value even if it looks like an option,
    // such as "-a". "--title=" is complete with an empty value, so the "x" behind it stays an
    // operand.
    const std::vector<OptionCase> cases = {
        {{QStringLiteral("--write")}, {{write, {QString()}}}, {}},
        {{QStringLiteral("--title=ＡＢ Ｃ")}, {{title, {QStringLiteral("ＡＢ Ｃ")}}}, {}},
        {{QStringLiteral("--title="), QStringLiteral("x")}, {{title, {QString()}}}, {QStringLiteral("x")}},
        {{QStringLiteral("--title"), QStringLiteral("-a"), QStringLiteral("dir")},
         {{title, {QStringLiteral("-a")}}},
         {QStringLiteral("dir")}},
        {{QStringLiteral("--title=a"), QStringLiteral("--write"), QStringLiteral("--title=b")},
         {{title, {QStringLiteral("a"), QStringLiteral("b")}}, {write, {QString()}}},
         {}},
        {{QStringLiteral("--"), QStringLiteral("--write")}, {}, {QStringLiteral("--write")}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const CommandLineRequest request = readCommandLine(cases[i].arguments, program);
        ASSERT_EQ(request.action, Action::Run) << request.text.toStdString();
        EXPECT_EQ(request.values, cases[i].values);
        EXPECT_EQ(request.operands, cases[i].operands);
    }
    // Given twice, the option's last value counts: "a" then "b" reads as "b". An option not given
    // has an empty value, so it takes isSet to tell it from "--title=".
    const CommandLineRequest last =
        readCommandLine({QStringLiteral("--title=a"), QStringLiteral("--title=b")}, program);
    EXPECT_TRUE(last.isSet(title));
    EXPECT_FALSE(last.isSet(write));
    EXPECT_EQ(last.value(title), QStringLiteral("b"));
    EXPECT_EQ(last.value(write), QString());
}

TEST(CommandLineTest, MistakesWithTheProgramsOwnOptions) {
    // "--" is not taken as the value of "--title", unlike "-a" above. Names have to match in full:
    // "--writ" is not completed to "--write", and "-w" is not its short form.
    expectRequest(
        programWithOptions(),
        {
            {{QStringLiteral("--title")},
             Action::Fail,
             {},
             "Quillet: 「--title」には文字列が必要です。\n「Quillet --help」で使い方を表示します。\n"},
            {{QStringLiteral("--title"), QStringLiteral("--"), QStringLiteral("x")},
             Action::Fail,
             {},
             "Quillet: 「--title」には文字列が必要です。\n「Quillet --help」で使い方を表示します。\n"},
            {{QStringLiteral("--write=yes")},
             Action::Fail,
             {},
             "Quillet: 「--write」には値を付けられません。\n「Quillet --help」で使い方を表示します。\n"},
            {{QStringLiteral("--writ")},
             Action::Fail,
             {},
             "Quillet: 「--writ」というオプションはありません。\n「Quillet --help」で使い方を表示します。\n"},
            {{QStringLiteral("-w")},
             Action::Fail,
             {},
             "Quillet: 「-w」というオプションはありません。\n「Quillet --help」で使い方を表示します。\n"},
        });
}

TEST(CommandLineTest, HelpListsTheProgramsOwnOptionsInOneColumn) {
    // A full-width character fills two columns: "--title=文字列" is 8 + 3 * 2 = 14 wide, the widest
    // entry, and the explanations begin two columns later. "--write" with 7 columns therefore gets
    // 9 spaces. Counting characters instead would break the column.
    EXPECT_EQ(helpText(programWithOptions()).toStdString(),
              "使い方: Quillet [オプション]\n"
              "\n"
              "文書を作ります。\n"
              "\n"
              "オプション:\n"
              "      --write         尋ねずに書き出します。\n"
              "      --title=文字列  題名を変えます。\n"
              "  -h, --help          この説明を表示して終了します。\n"
              "  -v, --version       バージョンを表示して終了します。\n");
}

// Before the application object exists the toolkit's own options are still there; they are taken
// out, with their values, and the program's own options and operands stay, whatever their names.
TEST(CommandLineTest, TheToolkitsOptionsAreLeftToTheToolkit) {
    // The program's own option "name" is there to show that a described option and its value stay,
    // with one dash or two.
    ProgramDescription program = folderProgram();
    program.options = {{QStringLiteral("name"), QStringLiteral("名前"), QStringLiteral("名前です。")}};
    // "-platform" and "-display" take the next argument with them, "-reverse" and "-nograb" stand
    // alone, and with "=" the value is in the same argument. An unknown option such as "--bogus"
    // stays, so that readCommandLine can refuse it. From "--" on nothing is taken out.
    const struct {
        QStringList arguments;
        QStringList left;
    } cases[] = {
        {{"-platform", "offscreen", "folder"}, {"folder"}},
        {{"--platform", "offscreen", "--style=fusion", "-reverse", "folder"}, {"folder"}},
        {{"-display", ":1", "-qwindowgeometry", "100x100+0+0", "-nograb", "-qmljsdebugger=port:1"}, {}},
        {{"--bogus", "-platform"}, {"--bogus"}}, // a value missing at the end: nothing to take
        {{"--name", "x", "-name", "y"}, {"--name", "x", "-name", "y"}}, // the program's own option
        {{"--", "-platform", "offscreen"}, {"--", "-platform", "offscreen"}},
        {{"-", "-h"}, {"-", "-h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(withoutToolkitOptions(c.arguments, program), c.left);
    }
}

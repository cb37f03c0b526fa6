#include "CommandLineRun.h"

#include "DocumentSet.h"
#include "OutputRun.h"
#include "Steps.h"
#include "StoredAnswers.h"
#include "TargetPaths.h"
#include "TitleSets.h"

#include "FileQuery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace docwizard {

namespace {

const QString kWrite = QStringLiteral("write");
const QString kTitle = QStringLiteral("title");
const QString kOverwrite = QStringLiteral("overwrite");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

QString helpText() {
    return QStringLiteral(
        "使い方: Quillet --write フォルダ [--title タイトル名] [--overwrite]\n"
        "        Quillet --help | --version\n"
        "\n"
        "ウィザードを開かずに、保存されている答えから配布文書を作り、フォルダに書き込みます。\n"
        "書き込む文書と内容は、ウィザードの最後のOKと同じです（ReadMe.txt と、最終設定で選んだ\n"
        "使用方法.txt、履歴.txt、記入書式.txt、ファイルナンバー.htm）。\n"
        "\n"
        "  --write フォルダ     文書を書き込むフォルダ（既にあるフォルダ）。\n"
        "  --title タイトル名   「別名で保存」したタイトルの答えを使います。作者情報（氏名、住所、\n"
        "                       口座など）は、タイトルにかかわらず現在の答えのものを使います。\n"
        "                       省略すると、ウィザードで最後に入力した現在の答えを使います。\n"
        "  --overwrite          既にあるファイルを置き換えます。付けないときは、既にあるファイルを\n"
        "                       一覧にして、何も書き込みません。\n"
        "  --help               この説明を表示します。\n"
        "  --version            バージョンを表示します。\n"
        "\n"
        "メッセージは標準エラー出力に出ます。終了ステータス:\n"
        "  0  書き込みました。\n"
        "  1  書き込みませんでした（引数の誤り、書けない文字や使えないファイル名、既にあるファイル）。\n"
        "  2  失敗しました（設定を読めない、文書を書き込めない）。書き込みの途中で失敗したときは、\n"
        "     それまでに書いた文書はそのまま残り、失敗した文書のファイルは元のままです。\n");
}

QString versionText() {
    const QString version = QCoreApplication::applicationVersion();
    return QStringLiteral("Quillet %1\n").arg(version.isEmpty() ? QStringLiteral("1.0") : version);
}

} // namespace

bool isCommandLineRun(const QStringList& arguments) {
    const QStringList options = {kWrite, kTitle, kOverwrite, kHelp, kVersion};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"-h" || a == u"-?" || a == u"-v") {
            return true;
        }
        for (const QString& option : options) {
            if (a == QStringLiteral("--") + option || a.startsWith(QStringLiteral("--") + option + u'=')) {
                return true;
            }
        }
    }
    return false;
}

int runCommandLine(const QStringList& arguments, platform::SettingsStore& store, QTextStream& out,
                   QTextStream& err) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({kWrite, QString(), QStringLiteral("folder")});
    parser.addOption({kTitle, QString(), QStringLiteral("name")});
    parser.addOption({kOverwrite, QString()});
    parser.addOption({{QStringLiteral("h"), QStringLiteral("?"), kHelp}, QString()});
    parser.addOption({{QStringLiteral("v"), kVersion}, QString()});
    const auto refuse = [&](const QString& message) {
        err << message << u'\n' << QStringLiteral("使い方は Quillet --help で表示します。\n");
        err.flush();
        return kExitRefused;
    };
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            QStringList shown;
            for (const QString& name : parser.unknownOptionNames()) {
                shown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            }
            return refuse(QStringLiteral("知らないオプションです: %1").arg(shown.join(u' ')));
        }
        return refuse(QStringLiteral("--write と --title には、その後に値を付けてください。"));
    }
    if (parser.isSet(kHelp)) {
        out << helpText();
        return kExitWritten;
    }
    if (parser.isSet(kVersion)) {
        out << versionText();
        return kExitWritten;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(
            QStringLiteral("余分な引数があります: %1").arg(parser.positionalArguments().join(u' ')));
    }
    if (!parser.isSet(kWrite) || parser.value(kWrite).isEmpty()) {
        return refuse(QStringLiteral("書き込み先のフォルダを --write で指定してください。"));
    }

    const auto fail = [&](int status, const QString& message) {
        err << message << u'\n';
        err.flush();
        return status;
    };
    // Documents published from a store read only in part could lack answers without a word.
    if (const platform::Result<> opened = store.openStatus(); !opened) {
        return fail(kExitFailed, opened.message() + QStringLiteral("\n何も書き込んでいません。"));
    }
    AnswerTable answers = storedAnswers(store);
    if (parser.isSet(kTitle)) {
        const QString title = parser.value(kTitle);
        TitleSets sets(store);
        if (!sets.exists(title)) {
            return fail(kExitRefused,
                        QStringLiteral("タイトル「%1」の答えは保存されていません。何も書き込んでいません。")
                            .arg(title));
        }
        // The author's details are shared by all titles: the current ones, as the wizard keeps
        // them when a set is opened.
        const AnswerTable current = answers;
        answers = storedAnswers(store, TitleSets::groupOf(title));
        for (int i = 0; i < kSettingsTextCount; ++i) {
            answers.TD[kFirstSettingsIndex + i] = current.TD[kFirstSettingsIndex + i];
        }
    }

    const QFileInfo folder(parser.value(kWrite));
    if (!folder.isDir()) {
        return fail(kExitRefused,
                    QStringLiteral("書き込み先のフォルダ「%1」がありません。何も書き込んでいません。")
                        .arg(QDir::toNativeSeparators(parser.value(kWrite))));
    }
    const TargetPaths paths = targetPaths(QDir::toNativeSeparators(folder.absoluteFilePath()), answers.TD[1]);
    const std::vector<Document> documents = composeDocuments(answers, paths);
    if (const platform::Result<> checked = checkDocuments(answers, documents); !checked) {
        return fail(kExitRefused, checked.message());
    }
    if (!parser.isSet(kOverwrite)) {
        QStringList existing;
        for (const Document& document : documents) {
            if (platform::fileExists(document.path)) {
                existing << document.path;
            }
        }
        if (!existing.isEmpty()) {
            return fail(
                kExitRefused,
                QStringLiteral("次のファイルが既にあります。置き換えるときは --overwrite を付けてください。"
                               "何も書き込んでいません。\n") +
                    existing.join(u'\n'));
        }
    }
    for (const Document& document : documents) {
        if (const platform::Result<> written = writeDocument(document, nullptr); !written) {
            return fail(kExitFailed, written.message());
        }
        err << QStringLiteral("書き込みました: %1\n").arg(document.path);
    }
    err.flush();
    return kExitWritten;
}

} // namespace docwizard

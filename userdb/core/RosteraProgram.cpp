/*
 * Supplies the program's description and turns the command line's operands into the data file's
 * path. A folder that cannot be used gives a failure whose text is built from that same
 * description. Whether the data file itself exists is not checked here.
 */
#include "RosteraProgram.h"

#include "records/DataFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace userdb {

platform::ProgramDescription rosteraProgram() {
    return {u"Rostera"_s,
            u"com.vantoki.Rostera"_s,
            u"[フォルダ]"_s,
            1,
            u"ソフトウェアの登録ユーザーの名簿を 1 件ずつ表示して編集し、カスタマバーコード付きの\n"
            u"宛名ラベルを既定のプリンターに印刷します。\n"
            u"\n"
            u"名簿はデータファイル「Rostera.DBF」に入っています。フォルダを指定すると、そのフォルダの\n"
            u"データファイルを使います。指定しないときは起動したフォルダのものを使います（デスクトップの\n"
            u"メニューから起動したときはホームフォルダ）。\n"_s,
            {}};
}

platform::Result<QString> dataFilePath(const QStringList& operands) {
    if (operands.isEmpty()) {
        // A bare file name is relative, so it resolves against the current working directory.
        return DataFile::fileName();
    }
    const QString& folder = operands.front();
    const QFileInfo info(folder);
    if (!info.exists()) {
        return platform::Result<QString>::failure(
            platform::usageErrorText(rosteraProgram(), u"フォルダ「"_s + folder + u"」がありません。"_s));
    }
    // Tested after existence, so a plain file gets its own message instead of being reported as
    // missing.
    if (!info.isDir()) {
        return platform::Result<QString>::failure(
            platform::usageErrorText(rosteraProgram(), u"「"_s + folder + u"」はフォルダではありません。"_s));
    }
    return QDir(folder).filePath(DataFile::fileName());
}

} // namespace userdb

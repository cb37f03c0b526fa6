/*
 * Builds the one fixed value that tells the platform layer what the program is called and how its
 * command line reads. The help text and the option list at the end name the same three options, so
 * a renamed option has to change in both places.
 */
#include "QuilletProgram.h"

using namespace Qt::StringLiterals;

namespace docwizard {

// An option entry is its name, the name of its value and its help line; the empty second field of
// "overwrite" marks a switch that takes no value. The exit statuses here are only text: whatever
// carries out --write has to return the same 0, 1 and 2.
platform::ProgramDescription quilletProgram() {
    return {u"Quillet"_s,
            u"com.vantoki.Quillet"_s,
            {},
            0,
            u"フリーウェアやシェアウェアに添える文書（ReadMe.txt、使用方法.txt、履歴.txt、\n"
            u"記入書式.txt とホームページ）を、24 の手順で尋ねて Shift_JIS で書き出す\n"
            u"ウィザードです。答えは次に起動したときのために保存されます。\n"
            u"\n"
            u"--write を付けると、ウィザードを開かずに（画面がなくても）、保存されている答えから\n"
            u"文書を作ってフォルダに書き込みます。書く文書と内容、確かめることはウィザードの最後の\n"
            u"OK と同じです。--title を付けると「別名で保存」したタイトルの答えを使います。作者情報\n"
            u"（氏名、住所、口座など）は、どのタイトルでも現在の答えのものを使います。既にある\n"
            u"ファイルは --overwrite を付けたときだけ置き換え、付けないときは一覧にして何も書きません。\n"
            u"メッセージは標準エラー出力に出ます。\n"
            u"\n"
            u"終了ステータス（--write）:\n"
            u"  0  書き込みました。\n"
            u"  1  書き込みませんでした（書けない文字、使えないファイル名、既にあるファイル、\n"
            u"     ないフォルダやタイトル、保存されている答えがない）。\n"
            u"  2  失敗しました（引数の誤り、設定を読めない、文書を書き込めない）。途中で失敗した\n"
            u"     ときは、それまでに書いた文書は残り、失敗した文書のファイルは元のままです。\n"_s,
            {
                {u"write"_s, u"フォルダ"_s, u"ウィザードを開かずに、文書をこのフォルダに書き込みます。"_s},
                {u"title"_s, u"タイトル名"_s, u"--write で、このタイトルの答えを使います。"_s},
                {u"overwrite"_s, QString(), u"--write で、既にあるファイルを置き換えます。"_s},
            }};
}

} // namespace docwizard

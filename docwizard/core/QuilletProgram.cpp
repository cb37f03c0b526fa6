#include "QuilletProgram.h"

using namespace Qt::StringLiterals;

namespace docwizard {

platform::ProgramDescription quilletProgram() {
    return {u"Quillet"_s,
            u"com.vantoki.Quillet"_s,
            {},
            0,
            u"フリーウェアやシェアウェアに添える文書（ReadMe.txt、使用方法.txt、履歴.txt、\n"
            u"記入書式.txt とホームページ）を、24 の手順で尋ねて Shift_JIS で書き出す\n"
            u"ウィザードです。答えは次に起動したときのために保存されます。\n"_s,
            {}};
}

} // namespace docwizard

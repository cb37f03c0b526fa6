#pragma once

#include <QStringView>

// Texts that more than one document carries, so that they cannot drift apart.
namespace docwizard::literals {

// One ASCII space before フ and before ト.
inline constexpr QStringView kSoftwareNameHeader = u"【ソ フ ト名】";
// Half-width katakana with one ASCII space.
inline constexpr QStringView kFileNumberHeader = u"【ﾌｧｲﾙ ﾅﾝﾊﾞｰ】";
// Two ASCII spaces in each gap.
inline constexpr QStringView kRegisteredNameHeader = u"【登  録  名】";

// U+2605, four on each side.
inline constexpr QStringView kUsageTitle = u"★★★★使用方法★★★★";
inline constexpr QStringView kHistoryTitle = u"★★★★履歴★★★★";

} // namespace docwizard::literals

// What the homepage carries where the author gave no fact: the preview marks them as left to do.
namespace docwizard::homepagePlaceholders {

inline constexpr QStringView kIcon = u"*****.gif";
inline constexpr QStringView kDescription = u"**************************"; // 26
inline constexpr QStringView kSize = u"**,***バイト";

} // namespace docwizard::homepagePlaceholders

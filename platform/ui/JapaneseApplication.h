#pragma once

#include "Result.h"

class QApplication;

namespace platform {

// Both programs speak Japanese only, whatever locale the system runs under. These set up what Qt
// itself shows: called once at start-up, after the application exists and before any window.

// Qt's own Japanese translations (qtbase_ja.qm from Qt's translations folder): the buttons of a
// message box read "はい(&Y)", "いいえ(&N)", "再試行", "キャンセル", and the reasons Qt gives for a
// failed file operation come in Japanese where Qt has them. On failure Qt's texts stay English
// and the message names the file that could not be loaded.
Result<> installJapaneseTranslations(QApplication& app);

// The Japanese font stand-in for everything that names no font of its own (message boxes, menus,
// the controls of a window): under a non-Japanese locale fontconfig would pick a Latin font,
// which draws no Japanese glyphs of its own and cuts them in a control's designed height. The
// fonts in the "fonts" folder beside the program (the Windows folder's IPA fonts) are added first.
void useJapaneseApplicationFont();

} // namespace platform

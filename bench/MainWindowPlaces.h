#pragma once

#include "UserInput.h"

namespace tessaro::bench {

// Places in the main window, whose layout is fixed (the menu bar, then the client area).
namespace places {
inline constexpr Place kFileMenu{21, 8};
inline constexpr Place kBackupItem{89, 193};  // in the File menu once it is open
inline constexpr Place kMoveToTargetButton{59, 104};
inline constexpr Place kFirstClipLine{250, 72};
// In the first column's margin, left of its text.
inline constexpr Place kTenthClipLine{122, 243};
inline constexpr Place kSetsTab{343, 294};
inline constexpr Place kOpenTargetButton{538, 378};
inline constexpr Place kFirstSetLine{201, 350};  // the newest set
// A corner of the "Open Target Set" button, drawn in its light yellow once the sets tab shows.
inline constexpr Place kOpenTargetButtonFace{470, 372};
// The target indicator, drawn yellow while a target set is open.
inline constexpr Place kTargetIndicator{334, 29};
}  // namespace places

// Colours (0xRRGGBB) the places above are drawn in.
namespace colours {
inline constexpr unsigned long kSetButtonFace = 0xFFFFAA;
inline constexpr unsigned long kTargetOpen = 0xFFFF00;
inline constexpr unsigned long kSelectedLine = 0x308CC6;
}  // namespace colours

}  // namespace tessaro::bench

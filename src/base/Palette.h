/*
 * Holds fixed opaque colours and a pair of conversions between QColor and the number form that
 * settings use.
 */
#pragma once

#include <QColor>

namespace tessaro::palette {

inline const QColor colourRed{255, 0, 0};
inline const QColor colourWhite{255, 255, 255};
inline const QColor colourPaleYellow{255, 255, 170};
inline const QColor colourCyan{117, 236, 253};
inline const QColor colourBlack{0, 0, 0};
inline const QColor colourBlue{0, 0, 255};
inline const QColor colourCream{253, 245, 230};
inline const QColor colourPaleBlue{233, 241, 254};
inline const QColor colourYellow{255, 255, 0};
inline const QColor colourLightCyan{224, 255, 255};
inline const QColor colourLightGrey{240, 240, 240};
inline const QColor colourDisabledText{168, 168, 168};
inline const QColor colourDisabledBack{229, 229, 229};

// Settings keep colours as Windows colour values: red in the low byte, then green, then blue.
inline QColor FromWindowsColour(long long value) {
    // Bits above the low 24 are ignored: 0xAAFFFF gives red 255, green 255, blue 170, the pale
    // yellow above.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
inline long long ToWindowsColour(const QColor& colour) {
    // Alpha is dropped, so a translucent colour comes back opaque; pure blue gives 255 * 65536 =
    // 16711680.
    return colour.red() | (colour.green() << 8) | (static_cast<long long>(colour.blue()) << 16);
}

}  // namespace tessaro::palette

/*
 * Maps what a button's caption stands for to the pair of colours it is drawn in, so that callers
 * name a scheme and leave the colours to ColoursOf.
 */
#pragma once

#include <QColor>

#include "base/Palette.h"

namespace tessaro {

// The colour pairs a caption is drawn in: caption colour on background colour.
enum class ButtonScheme {
    Available,
    SetAction,
    TextTools,
    // Changes the look alone; a button drawn this way still takes clicks.
    Unavailable,
    WarningSet,    // "Delete a Set!"
    WarningTrash,  // "Move To Trash"
    ListPasteRunning,
    Combining,
    InfoPaleBlue,  // "Additional Info"
    InfoCream,     // "Clip Content"
};

// ColoursOf fills this by position, so swapping the two fields would swap caption and background
// without a compile error.
struct SchemeColours {
    QColor fore;
    QColor back;
};

inline SchemeColours ColoursOf(ButtonScheme scheme) {
    using namespace palette;
    switch (scheme) {
        case ButtonScheme::Available:
            return {colourBlack, colourCyan};
        case ButtonScheme::SetAction:
            return {colourBlack, colourPaleYellow};
        case ButtonScheme::TextTools:
            return {colourBlack, colourCream};
        case ButtonScheme::Unavailable:
            return {colourDisabledText, colourDisabledBack};
        case ButtonScheme::WarningSet:
            return {colourRed, colourPaleYellow};
        case ButtonScheme::WarningTrash:
            return {colourRed, colourWhite};
        case ButtonScheme::ListPasteRunning:
            return {colourRed, colourLightCyan};
        case ButtonScheme::Combining:
            return {colourBlack, colourYellow};
        case ButtonScheme::InfoPaleBlue:
            return {colourBlack, colourPaleBlue};
        case ButtonScheme::InfoCream:
            return {colourBlack, colourCream};
    }
    // The switch has no default: a scheme added without its own case ends up here and looks like
    // Available.
    return {colourBlack, colourCyan};
}

}  // namespace tessaro

#pragma once

#include <string>

#include "context/ButtonCaptions.h"
#include "ui/indicators/ButtonSchemes.h"

class QFont;

namespace tessaro {

class App;

// Draws one button's caption in a scheme; `font` null means the button font.
void DrawButton(App& app, ButtonId id, const std::string& caption, ButtonScheme scheme,
                const QFont* font = nullptr);

// The captions every button starts with, when the window is built.
void DrawInitialButtons(App& app);

// Redraws captions, pictures and indicators from the application state, then gives the clip
// list the keyboard focus when an active set is known.
void RefreshIndicators(App& app);

// The active-set and target indicators as the state has them ("winColor" behind no target), then
// the keyboard focus to the clip list; nothing while no active set is known.
void RefreshSetIndicators(App& app);

// Redraws the set-related buttons.
void RefreshSetButtons(App& app);

// The active-set indicator alone, the target indicator blank on the window colour.
void ShowSetIndicatorsWithoutTarget(App& app);

// Tab strip 20 pixels high in the small font, with its four titles.
void SizeTabs(App& app);

// Switches eight captions to their short forms (the long ones do not fit the buttons), with the
// clip list's column title that quotes one of them.
void UseShortCaptions(App& app);

}  // namespace tessaro

#pragma once

#include <QColor>
#include <string>

namespace tessaro {

class App;

// The one short coloured text below the buttons. The values stay in AppState until the next
// event resets them to the active set's name.
void ShowStatusText(App& app, const std::string& text, const QColor& back, const QColor& fore);
void ShowActionFailed(App& app);
// Draws `statusText` in `statusBack` / `statusFore` into the status line, painted at once.
void ShowStatus(App& app);
// The active set's name in black on cyan.
void ShowActiveSetStatus(App& app);
// After every handled event: the next refresh shows the active set again. Nothing is drawn.
void ResetStatusValues(App& app);

}  // namespace tessaro

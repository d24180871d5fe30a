#pragma once

#include <QColor>
#include <string>

namespace tessaro {

class App;

// The one short coloured text below the buttons. The values stay in AppState until the next
// event resets them to the active set's name.
void ShowStatusText(App& app, const std::string& text, const QColor& back, const QColor& fore);
void ShowActionFailed(App& app);
void ShowStatus(App& app);

}  // namespace tessaro

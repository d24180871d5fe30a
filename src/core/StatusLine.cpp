#include "core/StatusLine.h"

#include "core/App.h"

namespace tessaro {

void ShowStatusText(App& app, const std::string& text, const QColor& back, const QColor& fore) {
    app.state.statusText = text;
    app.state.statusBack = back;
    app.state.statusFore = fore;
    ShowStatus(app);
}

void ShowActionFailed(App& app) {
    ShowStatusText(app, "Action Failed", palette::colourBlue, palette::colourWhite);
}

void ShowStatus(App&) {
    // Drawing the values into the status control comes with the main window's controls.
}

}  // namespace tessaro

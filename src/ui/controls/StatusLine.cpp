/*
 * Keeps the status line's text and colours in the app state and draws them from there.
 * ShowStatusText stores and draws, while ResetStatusValues just stores, so the old text stays on
 * screen until the next ShowStatus.
 */
#include "ui/controls/StatusLine.h"

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLineWidget.h"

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

// Without a main window the stored values stay as they are, ready for a later call.
void ShowStatus(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    StatusLineWidget& line = *controls->statusLine;
    line.setFont(app.fonts.small);
    AppState& state = app.state;
    // A set named "clips" would read like a count of clips.
    if (state.statusText == "clips") state.statusText = "Set = clips";
    // An empty text also takes the colours away, so the stored ones are not used.
    if (state.statusText.empty())
        line.Clear();
    else
        line.ShowText(QString::fromStdString(state.statusText), state.statusBack, state.statusFore);
}

void ShowActiveSetStatus(App& app) {
    ShowStatusText(app, app.state.activeSet, palette::colourCyan, palette::colourBlack);
}

void ResetStatusValues(App& app) {
    app.state.statusText = app.state.activeSet;
    app.state.statusBack = palette::colourCyan;
    app.state.statusFore = palette::colourBlack;
}

}  // namespace tessaro

#pragma once

#include <QPoint>

#include "context/ButtonCaptions.h"

namespace tessaro {

class App;

// The main window's controls other than the lists: what a click on each does. After each event
// the status values return to the active set.

void ButtonClicked(App& app, ButtonId id);
// The online-help button: the help pages open in the browser; the "Online Help" tab shows.
void HelpButtonClicked(App& app);
void CollectingButtonClicked(App& app);
void PictureBoxRightClicked(App& app, const QPoint& globalPosition);
void TextEditorRightClicked(App& app, const QPoint& globalPosition);

}  // namespace tessaro

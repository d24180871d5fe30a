#pragma once

class QPoint;

namespace tessaro {

class App;

// The popup menus of the main window (owned by it; MainControls points at them).

// What the text editor's popup offers: before any clip was shown, or for a shown clip.
enum class TextPopupKind { Initial, ClipShown };

// Right click in the clip list: the clip commands, those of the current clip's kind, its web
// source when it has one, and the transfers while a target set is open.
void BuildClipPopup(App& app);
// Right click in the sets list.
void BuildSetsPopup(App& app);
// Right click on the picture box.
void BuildPicturePopup(App& app);
// Right click over the text editor.
void BuildTextPopup(App& app, TextPopupKind kind);

// Each popup as it was built last, at a place on the screen; nothing without a main window.
void ShowClipPopup(App& app, const QPoint& globalPosition);
void ShowSetsPopup(App& app, const QPoint& globalPosition);
void ShowPicturePopup(App& app, const QPoint& globalPosition);
void ShowTextPopup(App& app, const QPoint& globalPosition);

}  // namespace tessaro

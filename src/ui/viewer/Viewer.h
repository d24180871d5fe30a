#pragma once

#include <QColor>
#include <QImage>
#include <cstddef>

#include "ui/viewer/AdditionalInfo.h"
#include "ui/viewer/WebPages.h"

namespace tessaro {

class App;

// The viewer panels: the clip of line `currentIndex` in the text panel or the picture box, the
// web view reset to an empty local page, and the about page.

// Shows the clip of `currentIndex`; with `copyOnShow` also puts it on the clipboard.
void ShowClip(App& app);
// A picture just captured from the clipboard, stored or not: fitted into the picture box on the
// "Image" tab, with the "Add to Set" button available when `canBeStoredByHand`.
void ShowCapturedPicture(App& app, const QImage& picture, bool canBeStoredByHand);
// Empties the clip list and every panel.
void ClearViewer(App& app);
// The web view shows the empty temporary page; the picture box and the text panel are cleared.
void ResetWebView(App& app);
void ClearPictureBox(App& app);
// The longest text the panel shows whole; of a longer one it shows this much, read-only.
constexpr std::size_t kLongestShownText = std::size_t{256} << 10;
// Puts `capturedText` (plain, cream) or `capturedRtf` (rich, pale blue) into the text panel.
void ShowPlainText(App& app);
void ShowRichText(App& app, const std::string& rtf);
void SetEditorFont(App& app);
// Rebuilds the clip list's lines after a load and shows the current clip (and, on a first run,
// the about page).
void RefillClipList(App& app);
// Selects from (first line, first character) to (last line, last character) of the text panel.
void SelectEditorRange(App& app, int firstLine, int firstChar, int lastLine, int lastChar);
void ColourEditorSelection(App& app, const QColor& colour);

}  // namespace tessaro

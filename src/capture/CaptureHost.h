#pragma once

#include <QColor>
#include <QImage>
#include <string>

#include "platform/WindowId.h"

namespace tessaro {

// What the clipboard capture needs from the window around it: the tray icon, the clip list, the
// viewer and the status line. The main window implements it; tests record the calls.
class CaptureHost {
  public:
    virtual ~CaptureHost() = default;

    // Tray picture and tooltip for the collecting states.
    virtual void ShowTrayWaiting() = 0;    // picTrayNormal, "Tessaro™ Waiting"
    virtual void ShowTrayNewClip() = 0;    // picTrayNewClip, "Tessaro™ Active"
    virtual void ShowTrayCombining() = 0;  // picTrayCombining, tooltip unchanged
    virtual void ShowTrayNotActive() = 0;  // picTrayOff, "Tessaro Not Active"
    virtual void RebuildTrayMenu() = 0;
    // Menu bar and popups carry the collecting item's text.
    virtual void RebuildMenus() = 0;
    // The collecting button's tooltip after a toggle, when tooltips are on.
    virtual void RecreateCollectingTooltip() = 0;
    virtual void RefreshIndicators() = 0;
    virtual void ShowStatusText(const std::string& text, const QColor& back,
                                const QColor& fore) = 0;
    virtual void ShowActionFailed() = 0;
    // The status line's values go back to the active set's name, without drawing, as after any
    // handled event.
    virtual void ResetStatusValues() = 0;
    // A minimised main window is restored and brought to the front.
    virtual void RaiseWindow() = 0;
    virtual bool MainWindowIsForeground() = 0;
    virtual WindowId MainWindowId() = 0;
    virtual void ExitProgram() = 0;

    // Before a new text line: the viewer is emptied and the "Text" tab selected (unless a drag
    // is under way or the "Clip Sets" tab shows), then the indicators are refreshed.
    virtual void ClearViewerForCapture() = 0;
    // The clip list shows the new entry at position `entry` (entries changed) with its line at
    // `row`.
    virtual void ShowNewEntryLine(int row, int entry) = 0;
    // Shows the rich text just captured in the text panel.
    virtual void ShowCapturedRichText(const std::string& rtf) = 0;
    // Shows the current clip in the viewer without putting it on the clipboard.
    virtual void ShowCurrentClipWithoutCopy() = 0;
    // A picture just captured (stored or not): fitted into the picture box on the "Image" tab,
    // the "Add to Set" button drawn available when `canBeStoredByHand`.
    virtual void ShowCapturedPicture(const QImage& picture, bool canBeStoredByHand) = 0;
    // After a picture capture: only line 0 selected and scrolled into view, the web-source menu
    // item refreshed; the viewer stays as it is.
    virtual void SelectFirstLine() = 0;
    // After a stored capture: line `currentIndex` selected and scrolled into view, indicators,
    // viewer tab and tab sizes refreshed.
    virtual void SelectCapturedLine() = 0;
    virtual void PlayCaptureSound() = 0;
    // The first column's title again, and the next sort ascending.
    virtual void ResetColumnTitles() = 0;
    // List paste ends (a clip was captured while it ran); collecting stays on.
    virtual void EndListPasteKeepCollecting() = 0;
    // The text panel's popup menu offers the current clip's web source.
    virtual void RebuildTextPopup() = 0;
};

}  // namespace tessaro

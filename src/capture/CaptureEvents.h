#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <string>

namespace tessaro {

// The collecting state as the tray shows it.
enum class CollectingSign { Waiting, NewClip, Combining, Off };

// What the clipboard capture announces as it goes: what happened, never what a window must do.
// The window side connects directly (same thread, at once), so what the user sees follows the
// steps of a capture in their order.
class CaptureEvents : public QObject {
    Q_OBJECT
  signals:
    // Collecting now waits for a copy, has taken a clip while the window was in the
    // background, or is off.
    void CollectingSignChanged(CollectingSign sign);
    // Collecting was switched on or off; the collecting item and button say so again.
    void CollectingSwitched();
    // Another program kept rewriting the clipboard: collecting stopped.
    void HijackStopped();
    // A program copies the same content in a loop: collecting stopped, and the user should see
    // the window.
    void LoopStopped();

    // A clipboard change is being captured: what the status line told of the one before is over.
    void CaptureStarted();
    // A clipboard change was handled, whatever it stored; the list is no longer sorted.
    void CaptureFinished();
    void StatusTold(const std::string& text, const QColor& back, const QColor& fore);
    void ActionFailed();
    // A box follows (or collecting stopped) that the user must see.
    void AttentionNeeded();
    // The capture cannot go on: the program ends.
    void ExitAsked();
    // A clip was captured while list paste ran: list paste is over, collecting stays on.
    void ListPasteEndedByCapture();

    // A text clip's line is about to be added: what the viewer showed belongs to the clip
    // before.
    void TextLineComing();
    // The clip list's entries changed: entry `entry` is new, its line at `row`.
    void EntryListed(int row, int entry);
    // The rich text read with the clip just captured.
    void RichTextCaptured(const std::string& rtf);
    // The working clip is the one just captured (or the repeated one).
    void CapturedClipReady();
    // A picture was captured (stored or not); it can be stored by hand when
    // `storableByHand`.
    void PictureCaptured(const QImage& picture, bool storableByHand);
    // A copied picture's line (or the picture only shown) is the newest: line 0 is current.
    void PictureTaken();
    // The line of the clip just captured is the current line.
    void CapturedLineCurrent();
    // The newest clip changed, with its text and source.
    void NewestClipChanged();
};

}  // namespace tessaro

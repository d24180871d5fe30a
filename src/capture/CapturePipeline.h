#pragma once

#include <QDateTime>
#include <functional>
#include <string>

#include "capture/CaptureContext.h"

namespace tessaro {

class CollectingMonitor;

// Turns one clipboard notification into at most one stored clip: finds the source, drops
// excluded programs, repeats, duplicates and loops, reads the text (and the rich text when
// wanted), joins captures in Combine Captures mode, and stores the clip at the head of the list.
class CapturePipeline {
  public:
    // The clock is a parameter so tests can step through seconds.
    using Clock = std::function<QDateTime()>;

    CapturePipeline(const CaptureContext& context, CollectingMonitor& monitor,
                    Clock clock = &QDateTime::currentDateTime);

    // The notification that passed the gate; passes it on to `nextViewer` exactly once.
    long CaptureClipboardChange(WindowId nextViewer);

    // Stores `capturedText` with `captureSource` as a clip: 1 handled, 0 dropped or failed.
    int CaptureText();

    // Where the working picture comes from when it is captured.
    enum class PictureOrigin {
        Clipboard,  // a clipboard notification: the loop detector counts it
        ByHand,     // a command stores the picture shown: no clipboard change, nothing to count
    };
    // Encodes the working picture, stores it as a clip when "SaveImages" is "Y" and shows it:
    // 1 when it was stored or shown, 0 when it was dropped or failed. `stored`, when given,
    // tells whether a row was written (the commands that store a shown picture report that).
    int CapturePicture(PictureOrigin origin = PictureOrigin::Clipboard, bool* stored = nullptr);

    // How long one read of the clipboard may wait for its owner.
    static constexpr int kReadDeadlineMs = 255;

  private:
    // The title of the source window, or the name of its program; "" when unknown.
    std::string SourceTitle();
    bool IsExcluded(const std::string& title);
    void FindSourceUrl();
    void CaptureRichText(const ClipboardFormats& offered);
    // The loop detector's verdict on a text capture: a loop switches collecting off, a
    // duplicate is dropped.
    enum class Repeats { None, Duplicate, Loop };
    Repeats CheckTextRepeats();
    int StoreTextCapture();
    int CaptureCombined();
    // The picture branch: takes the clipboard picture as the working picture and captures it.
    void CaptureClipboardPicture();
    // Stores the encoded working picture as a new clip at the head of the list.
    bool StorePicture();
    // Adds a new entry for the capture at `row` of the list and returns its position; -1 when
    // memory ran out (`fullMessage` is shown and the program ends).
    int AddEntry(int row, const char* fullMessage);
    // Removes the entry of a capture that could not be stored.
    void DropEntry(int position);
    void FillEntry(ClipListEntry& entry, const std::string& text, const std::string& source);
    void RefreshTimestamp();
    long Finish(WindowId nextViewer);
    // A capture read from the clipboard was stored: its content is what the clipboard holds.
    void RememberStored(const SharedText& text, bool withRichText);
    void RememberStored(StoredContent content);

    CaptureContext c_;
    CollectingMonitor& monitor_;
    Clock clock_;
    // True while a clipboard notification is captured. The text panel's commands store texts
    // through CaptureText as well; those are not (or not yet) what the clipboard holds.
    bool readingClipboard_ = false;
};

}  // namespace tessaro

#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <optional>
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

    // Stores `capturedText` with `captureSource` as a clip: 1 handled, 0 dropped or failed. A
    // new clip is sent to the library's writer; its line comes once the row is written.
    int CaptureText();
    // As CaptureText, for a command that goes on with the clip's line: returns once a new
    // clip's row is written (1, its line shown) or refused (0, its box shown).
    int CaptureTextNow();
    // Returns once every clip sent is written (its line shown) or refused (its box shown).
    void SettleStores();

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
    // A replace's edited text takes the replaced line at once; the replace itself stores it.
    int ShowReplacedLine(bool richText);
    // A clip sent to the library and not yet written.
    struct PendingClip {
        WorkingClip clip;
        int keepViewer = 0;
        std::string shownRtf;  // the rich text the panel shows with the new line; "" none
        int listing = 0;       // the set listing the clip was copied into
        enum class Picture { None, Copied, ByHand } picture = Picture::None;
        QImage shownPicture;          // a picture's, shown once its row is written or refused
    };
    void SendToLibrary(PendingClip pending, std::vector<unsigned char> picture = {},
                       std::optional<PictureToEncode> encoding = std::nullopt);
    void ShowStoredPicture(const PendingClip& pending, const std::string& key);
    // After a picture capture: line 0 selected, the tray menu and its new-clip picture.
    void ShowPictureTaken();
    bool ListShowsAlready(const PendingClip& pending, const std::string& key) const;
    void ShowStoredClip(ClipLibrary::RequestId request, const std::string& key);
    void RefuseStoredClip(ClipLibrary::RequestId request, const std::string& reason);
    // The newest line written, while the viewer has yet to show it.
    struct NewestLine {
        std::string key;
        int keepViewer = 0;
        std::string shownRtf;
        WorkingClip clip;  // its columns as written
    };
    void ShowNewestLine();
    int CaptureCombined();
    // Writes the working clip as the first piece of a combined clip and waits for its row; false
    // when it was refused (its box shown).
    bool InsertCombinedClip();
    // The picture branch: takes the clipboard picture as the working picture and captures it.
    void CaptureClipboardPicture();
    // Sends the working picture to the library as a new clip, to be encoded there.
    void StorePicture(PictureOrigin origin, PictureToEncode encoding);
    // Encodes a picture that is only shown through the work file into the working clip; false
    // when it failed (a message when memory ran out).
    bool EncodeShownPicture(const PictureToEncode& encoding);
    void ShowPictureOutOfMemory();
    void ReleaseWorkingPicture();
    // A picture the library could not encode: no line, and a message when memory ran out.
    void ShowPictureNotStored(ClipLibrary::RequestId request, bool outOfMemory);
    // Adds a new entry for the capture at `row` of the list and returns its position; -1 when
    // memory ran out (`fullMessage` is shown and the program ends).
    int AddEntry(int row, const char* fullMessage);
    // Removes the entry of a capture that could not be stored.
    void DropEntry(int position);
    void FillEntry(ClipListEntry& entry, const std::string& text, const std::string& source);
    void RefreshTimestamp();
    long Finish(WindowId nextViewer);
    // The capture sound, when the settings ask for it.
    void PlayCaptureSound();
    // A capture read from the clipboard was stored: its content is what the clipboard holds.
    void RememberStored(const SharedText& text, bool withRichText);
    void RememberStored(StoredContent content);

    CaptureContext c_;
    CollectingMonitor& monitor_;
    Clock clock_;
    // True while a clipboard notification is captured. The text panel's commands store texts
    // through CaptureText as well; those are not (or not yet) what the clipboard holds.
    bool readingClipboard_ = false;
    std::map<ClipLibrary::RequestId, PendingClip> pending_;
    std::optional<NewestLine> newestLine_;
    ClipLibrary::RequestId lastRequest_ = 0;  // the clip sent last
    bool lastRequestStored_ = false;
    // Receives the library's results; gone with the pipeline, so none arrives after it.
    QObject receiver_;
};

}  // namespace tessaro

#include "capture/CapturePipeline.h"

#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <new>

#include "base/FixedNames.h"
#include "base/Palette.h"
#include "base/TextCut.h"
#include "capture/CollectingMonitor.h"
#include "capture/CombinedText.h"
#include "capture/ListTitles.h"
#include "capture/OfferedRichText.h"
#include "capture/RepeatAndLoop.h"
#include "platform/CopySource.h"

namespace tessaro {
namespace {

constexpr char kListFull[] =
    "We are unable to add an element to the Clip Listing.\n\rWe will now enter an error "
    "recording routine.";

// The status line's word on a text too large to keep, with its size as the owner gave it.
// Short: the status line holds about twenty characters.
std::string TooLargeToKeep(std::uint64_t offeredBytes) {
    if (offeredBytes <= kLargestClipboardText)
        return "Too large: over " + std::to_string(kLargestClipboardText >> 20) + " MB";
    return "Too large: " + MegabytesText(offeredBytes) + " MB";
}

std::string WithoutExe(std::string name) {
    for (std::size_t at; (at = name.find(".exe")) != std::string::npos;) name.erase(at, 4);
    return name;
}

}  // namespace

CapturePipeline::CapturePipeline(const CaptureContext& context, CollectingMonitor& monitor,
                                 Clock clock)
    : c_(context), monitor_(monitor), clock_(std::move(clock)) {
    QObject::connect(&c_.library, &ClipLibrary::ClipInserted, &receiver_,
                     [this](ClipLibrary::RequestId request, const std::string& key) {
                         ShowStoredClip(request, key);
                     });
    QObject::connect(&c_.library, &ClipLibrary::ClipRefused, &receiver_,
                     [this](ClipLibrary::RequestId request, const std::string& reason) {
                         RefuseStoredClip(request, reason);
                     });
    QObject::connect(&c_.library, &ClipLibrary::PictureNotEncoded, &receiver_,
                     [this](ClipLibrary::RequestId request, bool outOfMemory) {
                         ShowPictureNotStored(request, outOfMemory);
                     });
    // A burst that ends in a clip with no line of its own still shows its newest line.
    QObject::connect(&c_.library, &ClipLibrary::ResultsAnnounced, &receiver_,
                     [this] { ShowNewestLine(); });
}

void CapturePipeline::RefreshTimestamp() {
    c_.state.timestampText =
        clock_().toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")).toStdString();
}

std::string CapturePipeline::SourceTitle() {
    CaptureState& capture = c_.capture;
    WindowSystem& windows = c_.windows;
    const WindowId owner = c_.clipboard.OwnerWindow();
    capture.sourceWindow = windows.ForegroundWindow();
    if (capture.sourceWindow == 0) capture.sourceWindow = owner;
    if (capture.sourceWindow == 0) capture.sourceWindow = capture.mainWindowId;
    return SourceTitleOf(windows, capture.sourceWindow);
}

bool CapturePipeline::IsExcluded(const std::string& title) {
    return IsCopyOfExcludedProgram(c_.windows, title, c_.settings.omitFrom, c_.capture.windowList);
}

long CapturePipeline::CaptureClipboardChange(WindowId nextViewer) {
    struct ReadingClipboard {
        bool& flag;
        explicit ReadingClipboard(bool& f) : flag(f) { flag = true; }
        ~ReadingClipboard() { flag = false; }
    } reading(readingClipboard_);
    // A copy is an event of its own: the status line tells of this capture (" Rich Text",
    // "RTF Failed"), never still of the one before.
    emit c_.events.CaptureStarted();
    CaptureState& capture = c_.capture;
    std::string title = SourceTitle();
    if (IsExcluded(title)) {
        c_.monitor.PassOn(nextViewer);
        return 1;
    }
    if (title.empty() || title == " ") {
        // The program that owns the clipboard made the copy; the active window may be another.
        WindowId programWindow = c_.clipboard.OwnerWindow();
        if (programWindow == 0) programWindow = capture.sourceWindow;
        std::string program = c_.windows.ProgramFileOfWindow(programWindow);
        if (program.empty()) program = c_.windows.ProgramFileOfWindow(capture.sourceWindow);
        title = WithoutExe(ProgramNameOf(program));
    }
    capture.captureSource = FirstCharacters(title, 256);
    capture.richText.rtfCaptured = 0;

    // Waiting for the clipboard: an owner that does not answer in time is given up on.
    const ClipboardRead<ClipboardFormats> offered = c_.clipboard.Formats(kReadDeadlineMs);
    if (offered.status == ClipboardReadStatus::NoAnswer) return c_.monitor.PassOn(nextViewer);
    // A password manager's secret is not read, stored, shown or taken over: nothing of it stays.
    if (offered.value.markedSecret) return c_.monitor.PassOn(nextViewer);
    capture.richText.capturedRtf = " ";

    if (PriorityClipboardFormat(offered.value, {ClipboardFormat::Text}) < 1) {
        CaptureClipboardPicture();
        return Finish(nextViewer);
    }
    if (!capture.captureSource.empty()) FindSourceUrl();
    ClipboardRead<std::string> text = c_.clipboard.Text(kReadDeadlineMs);
    if (text.status == ClipboardReadStatus::NotOffered) {
        emit c_.events.StatusTold("Clipboard Error", palette::colourRed, palette::colourBlack);
        emit c_.events.AttentionNeeded();
        return Finish(nextViewer);
    }
    if (text.status == ClipboardReadStatus::TooLarge) {
        emit c_.events.StatusTold(TooLargeToKeep(text.offeredBytes), palette::colourPaleYellow,
                                  palette::colourBlack);
        return Finish(nextViewer);
    }
    // A listed text that is not handed over leaves the picture, when there is one.
    if (text.status == ClipboardReadStatus::Refused) CaptureClipboardPicture();
    if (!text.Got()) return Finish(nextViewer);  // no data, or an owner that went silent
    capture.capturedText = std::move(text.value);

    if (CheckRepeat(capture, c_.settings.IsOn(c_.settings.supressDuplicates),
                    clock_().toMSecsSinceEpoch(), [this] { monitor_.EnterHijackState(); }) == 1) {
        c_.monitor.PassOn(nextViewer);
        return 0;
    }
    if (c_.settings.saveHtml) CaptureRichText(offered.value);
    if (CaptureText() == 1 && c_.state.listPasteOn == 1) emit c_.events.ListPasteEndedByCapture();
    return Finish(nextViewer);
}

long CapturePipeline::Finish(WindowId nextViewer) {
    emit c_.events.CaptureFinished();
    // The titles are unsorted again, so the next click on any of them sorts A to Z.
    c_.state.sortDirection = 1;
    c_.state.captureSuppressed = 0;
    c_.monitor.PassOn(nextViewer);
    return 0;
}

void CapturePipeline::PlayCaptureSound() {
    if (c_.settings.soundYes) c_.sound.Play("qrc:/tessaro/capture.wav");
}

void CapturePipeline::RememberStored(const SharedText& text, bool withRichText) {
    StoredContent content;
    content.text = text;
    if (withRichText) content.rtf = c_.capture.richText.capturedRtf;
    RememberStored(std::move(content));
}

void CapturePipeline::RememberStored(StoredContent content) {
    if (!readingClipboard_) return;
    c_.capture.storedContent = std::move(content);
}

void CapturePipeline::FindSourceUrl() {
    // Browsers put the page address beside the copied HTML; the header's "SourceURL:" line
    // carries it up to the document, line break included.
    const ClipboardRead<std::string> html = c_.clipboard.Html(kReadDeadlineMs);
    if (!html.Got() || html.value.empty()) return;
    const std::size_t marker = html.value.find("SourceURL:");
    if (marker == std::string::npos) return;
    const std::size_t start = marker + 10;
    const std::size_t end = html.value.find("<html><body>", start);
    if (end == std::string::npos) return;
    const std::string address = html.value.substr(start, end - start);
    if (!address.empty()) c_.capture.captureSource = address;
}

void CapturePipeline::CaptureRichText(const ClipboardFormats& offered) {
    CapturedRichText& rich = c_.capture.richText;
    rich.rtfCaptured = 0;
    // Browsers offer their rich text as HTML only: it is kept as the RTF it reads as.
    if (!offered.Has(ClipboardFormat::RichText) && !offered.Has(ClipboardFormat::Html)) return;
    emit c_.events.StatusTold("Getting RTF", palette::colourCyan, palette::colourBlack);
    std::string rtf = OfferedRichTextAsRtf(c_.clipboard, offered, kReadDeadlineMs);
    if (!rtf.empty()) {
        rich.capturedRtf = std::move(rtf);
        rich.rtfCaptured = 1;
        emit c_.events.StatusTold(" Rich Text", palette::colourCyan, palette::colourBlack);
    } else {
        rich.capturedRtf = " ";
        emit c_.events.StatusTold("RTF Failed", palette::colourPaleYellow, palette::colourBlack);
    }
}

int CapturePipeline::CaptureText() {
    if (c_.state.combineMode != 0) {
        CaptureCombined();
        return 1;
    }
    CaptureState& capture = c_.capture;
    capture.captureTitle =
        MakeListTitle(capture.capturedText, {c_.state.lineWidthBase, c_.state.lineWidthMax});
    if (c_.state.captureSuppressed != 1) {
        if (StoreTextCapture() == 0) return 0;
        c_.state.captureSuppressed = 1;
        // A replaced line is shown already; a new clip's line comes with its row.
        if (c_.capture.replaceInProgress != 1) return 1;
        monitor_.SignalNewClip();
    }
    emit c_.events.NewestClipChanged();
    return 1;
}

int CapturePipeline::AddEntry(int row, const char* fullMessage) {
    std::vector<ClipListEntry>& entries = c_.clips.entries;
    try {
        // A replaced line keeps its place: its entry goes before the one now shown at `row`.
        const int count = static_cast<int>(entries.size());
        if (row > 0 && row < count) {
            entries.insert(entries.begin() + (count - row), ClipListEntry{});
            return count - row;
        }
        entries.emplace_back();
        return count;
    } catch (const std::bad_alloc&) {
        c_.dialogs.ShowMessage(names::appName, fullMessage);
        emit c_.events.ExitAsked();
        return -1;
    }
}

void CapturePipeline::DropEntry(int position) {
    std::vector<ClipListEntry>& entries = c_.clips.entries;
    if (position < 0 || position >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + position);
}

void CapturePipeline::FillEntry(ClipListEntry& entry, const std::string& text,
                                const std::string& source) {
    entry.Set(ClipListEntry::kMark, " ");
    entry.Set(ClipListEntry::kDate, c_.state.timestampText);
    entry.Set(ClipListEntry::kText, FirstCharacters(text, kListTextLimit));
    // Whole only below 1000 characters: a text of exactly 1000 counts as cut.
    entry.Set(ClipListEntry::kTextWhole,
              FirstCharacters(text, kListTextLimit - 1).size() < text.size() ? "N" : "Y");
    entry.Set(ClipListEntry::kHtmlFlag, "N");
    entry.Set(ClipListEntry::kImageFlag, "N");
    entry.Set(ClipListEntry::kSource, source);
    entry.Set(ClipListEntry::kNote, "");
}

CapturePipeline::Repeats CapturePipeline::CheckTextRepeats() {
    CaptureState& capture = c_.capture;
    capture.captureKind = "T";
    RefreshTimestamp();
    const int repeats = NextLoopCount(capture, c_.state.timestampText,
                                      c_.settings.IsOn(c_.settings.supressDuplicates));
    if (repeats >= 20) {
        monitor_.EnterLoopState();
        return Repeats::Loop;
    }
    if (repeats > 0 && capture.duplicateCheckOff == 0) {
        c_.state.currentIndex = 0;
        return Repeats::Duplicate;
    }
    return Repeats::None;
}

int CapturePipeline::StoreTextCapture() {
    CaptureState& capture = c_.capture;
    AppState& state = c_.state;
    if (CheckTextRepeats() != Repeats::None) return 0;
    if (capture.duplicateCheckOff == 1) {
        capture.duplicateCheckOff = 0;
        // A replace's exception to collecting ends with it.
        monitor_.PublishReadPermissions();
    }
    const bool richText = c_.settings.saveHtml && capture.richText.rtfCaptured == 1;
    if (capture.replaceInProgress == 1) return ShowReplacedLine(richText);

    // The clip goes to the library's writer; its line comes when the row is written.
    PendingClip pending;
    pending.keepViewer = capture.keepViewer;
    pending.listing = c_.clips.listingsLoaded;
    pending.clip.date = state.timestampText;
    pending.clip.set = state.activeSet;
    pending.clip.source = capture.captureSource;
    pending.clip.text = capture.capturedText;
    pending.clip.imageFlag = "N";
    c_.repository.CompleteForInsert(pending.clip);
    if (c_.settings.saveHtml) pending.shownRtf = capture.richText.capturedRtf;
    SendToLibrary(std::move(pending));
    RememberStored(capture.capturedText, richText);
    return 1;
}

void CapturePipeline::SendToLibrary(PendingClip pending, std::vector<unsigned char> picture,
                                    std::optional<PictureToEncode> encoding) {
    WorkingClip row = pending.clip;
    // A picture's bytes go to the writer alone; the line needs none of them.
    row.picture = std::move(picture);
    const std::string path = SqlLayer::FileOf(c_.state.database);
    const ClipLibrary::RequestId request =
        encoding ? c_.library.InsertPicture(path, std::move(row), std::move(*encoding))
                 : c_.library.InsertClip(path, std::move(row));
    pending_.emplace(request, std::move(pending));
    lastRequest_ = request;
    lastRequestStored_ = false;
}

int CapturePipeline::ShowReplacedLine(bool richText) {
    CaptureState& capture = c_.capture;
    if (capture.keepViewer == 0) emit c_.events.TextLineComing();
    const int row = capture.replaceRow;
    const int position = AddEntry(row, kListFull);
    if (position < 0) return 0;
    ClipListEntry& entry = c_.clips.entries[static_cast<std::size_t>(position)];
    FillEntry(entry, capture.capturedText, capture.replacedSource);
    entry.Set(ClipListEntry::kRtfFlag, richText ? "Y" : "N");

    WorkingClip& clip = c_.clips.working;
    clip.date = entry.date();
    clip.set = c_.state.activeSet;
    clip.source = entry.source();
    clip.note.clear();
    clip.text = capture.capturedText;
    clip.imageFlag = "N";
    if (c_.settings.saveHtml) emit c_.events.RichTextCaptured(capture.richText.capturedRtf);
    emit c_.events.EntryListed(row, position);
    RememberStored(capture.capturedText, richText);
    c_.state.currentIndex = row;
    capture.replaceRow = 0;
    if (capture.keepViewer == 0) emit c_.events.CapturedClipReady();
    PlayCaptureSound();
    emit c_.events.CapturedLineCurrent();
    return 1;
}

bool CapturePipeline::ListShowsAlready(const PendingClip& pending, const std::string& key) const {
    // A set loaded after the clip was sent may have been read before the row was written, or
    // after: only then does it list the clip already.
    if (pending.listing == c_.clips.listingsLoaded) return false;
    for (const ClipListEntry& entry : c_.clips.entries)
        if (entry.View(ClipListEntry::kKey) == key) return true;
    return false;
}

void CapturePipeline::ShowStoredClip(ClipLibrary::RequestId request, const std::string& key) {
    const auto found = pending_.find(request);
    if (found == pending_.end()) return;
    const PendingClip pending = std::move(found->second);
    pending_.erase(found);
    AppState& state = c_.state;
    c_.clips.lastInsertKey = key;
    if (request == lastRequest_) lastRequestStored_ = true;
    // A picture sent to be stored is never offered for storing by hand.
    if (pending.picture != PendingClip::Picture::None)
        emit c_.events.PictureCaptured(pending.shownPicture, false);
    // The clip went to the set that was active when it was copied; another set's list, or one
    // that was read after the row was written, has no line to add.
    if (pending.clip.set != state.activeSet || ListShowsAlready(pending, key)) return;
    if (pending.picture != PendingClip::Picture::None) return ShowStoredPicture(pending, key);

    // Of a burst's lines only the newest is shown in the viewer, once the lines before it are in:
    // showing each would cost the window as much as the rest of its line.
    const bool newestOfBurst = !c_.library.ResultsWaiting();
    if (pending.keepViewer == 0 && newestOfBurst) emit c_.events.TextLineComing();
    const int position = AddEntry(0, kListFull);
    if (position < 0) return;
    ClipListEntry& entry = c_.clips.entries[static_cast<std::size_t>(position)];
    FillEntry(entry, pending.clip.text, pending.clip.source);
    entry.Set(ClipListEntry::kDate, pending.clip.date);
    entry.Set(ClipListEntry::kRtfFlag, pending.clip.rtfFlag);
    entry.Set(ClipListEntry::kKey, key);
    // A command that keeps the viewer goes on with the working clip it stored.
    if (pending.keepViewer != 0) c_.clips.working = pending.clip;
    emit c_.events.EntryListed(0, position);
    state.currentIndex = 0;
    c_.capture.replaceRow = 0;
    PlayCaptureSound();
    monitor_.SignalNewClip();
    newestLine_ = NewestLine{key, pending.keepViewer, pending.shownRtf, pending.clip};
    if (newestOfBurst) ShowNewestLine();
}

void CapturePipeline::ShowNewestLine() {
    if (!newestLine_) return;
    const NewestLine newest = std::move(*newestLine_);
    newestLine_.reset();
    AppState& state = c_.state;
    if (!newest.shownRtf.empty()) emit c_.events.RichTextCaptured(newest.shownRtf);
    state.currentIndex = 0;
    if (newest.keepViewer == 0) {
        // What was written is what the viewer shows, unless the line went meanwhile (then the
        // clip of the line on top is read as usual).
        c_.clips.working = newest.clip;
        c_.clips.workingRowKey = newest.key;
        emit c_.events.CapturedClipReady();
        c_.clips.workingRowKey.clear();
    }
    emit c_.events.CapturedLineCurrent();
    emit c_.events.NewestClipChanged();
}

void CapturePipeline::RefuseStoredClip(ClipLibrary::RequestId request,
                                       const std::string& reason) {
    const auto found = pending_.find(request);
    if (found == pending_.end()) return;
    const PendingClip pending = std::move(found->second);
    pending_.erase(found);
    // A picture is shown whether or not its row could be written.
    // A picture sent to be stored is never offered for storing by hand.
    if (pending.picture != PendingClip::Picture::None)
        emit c_.events.PictureCaptured(pending.shownPicture, false);
    // The list shows what is stored: a clip the engine refused has no line.
    c_.repository.ReportRefusedInsert(reason);
}

int CapturePipeline::CaptureTextNow() {
    lastRequest_ = 0;
    const int handled = CaptureText();
    // Nothing was sent when the text joined a combined clip or took a replaced line.
    if (handled != 1 || lastRequest_ == 0) return handled;
    SettleStores();
    return lastRequestStored_ ? 1 : 0;
}

void CapturePipeline::SettleStores() {
    c_.library.Settle();
}

bool CapturePipeline::InsertCombinedClip() {
    WorkingClip& clip = c_.clips.working;
    c_.repository.CompleteForInsert(clip);
    std::optional<std::string> key;
    std::string refusal;
    const ClipLibrary::RequestId request =
        c_.library.InsertClip(SqlLayer::FileOf(c_.state.database), clip);
    QObject listening;
    QObject::connect(&c_.library, &ClipLibrary::ClipInserted, &listening,
                     [&](ClipLibrary::RequestId written, const std::string& stored) {
                         if (written == request) key = stored;
                     });
    QObject::connect(&c_.library, &ClipLibrary::ClipRefused, &listening,
                     [&](ClipLibrary::RequestId refused, const std::string& reason) {
                         if (refused == request) refusal = reason;
                     });
    // The next piece is joined to this row: the capture goes on once it is written.
    SettleStores();
    if (!key) {
        c_.repository.ReportRefusedInsert(refusal);
        return false;
    }
    c_.clips.lastInsertKey = *key;
    return true;
}

int CapturePipeline::CaptureCombined() {
    CaptureState& capture = c_.capture;
    AppState& state = c_.state;
    if (state.combineMode == 1)
        capture.captureTitle =
            MakeListTitle(capture.capturedText, {state.lineWidthBase, state.lineWidthMax});
    const Repeats repeats = CheckTextRepeats();
    if (repeats == Repeats::Duplicate)
        emit c_.events.StatusTold("Duplicate", palette::colourCyan, palette::colourBlack);
    if (repeats != Repeats::None) return 0;
    // A picture copied meanwhile gets its line first: the combined clip's line is the newest.
    SettleStores();
    if (state.combineMode == 1 && AddEntry(0, kListFull) < 0) return 0;
    if (c_.clips.entries.empty()) return 0;

    const std::string storedBefore = capture.combinedText;
    capture.combinedText = JoinPiece(capture.combinedText, capture.capturedText);
    ClipListEntry& entry = c_.clips.entries.back();
    FillEntry(entry, capture.combinedText, capture.captureSource);
    entry.Set(ClipListEntry::kRtfFlag, "N");
    WorkingClip& clip = c_.clips.working;
    clip.imageFlag = "N";
    clip.set = state.activeSet;
    clip.text = capture.combinedText;
    clip.date = entry.date();
    clip.source = entry.source();
    clip.note = entry.note();
    // A combined clip has no rich text of its own.
    capture.richText.rtfCaptured = 0;

    c_.clips.workKey = c_.clips.lastInsertKey;
    if (state.combineMode == 1) {
        if (!InsertCombinedClip()) {
            // Neither the line nor the piece stays: the next copy starts the combined clip.
            capture.combinedText = storedBefore;
            DropEntry(static_cast<int>(c_.clips.entries.size()) - 1);
            emit c_.events.ActionFailed();
            return 0;
        }
        state.combineMode = 2;
        c_.clips.workKey = c_.clips.lastInsertKey;
        entry.Set(ClipListEntry::kKey, c_.clips.lastInsertKey);
    } else {
        if (c_.repository.UpdateClipText(capture.combinedText) == 0) {
            // The line keeps showing the combined clip as it is stored.
            capture.combinedText = storedBefore;
            FillEntry(entry, storedBefore, entry.source());
            return 0;
        }
        ++state.combineMode;
    }
    // The clipboard holds the piece just copied, not the joined clip: the piece is what a paste
    // gave before its owner went away.
    RememberStored(capture.capturedText, false);
    emit c_.events.EntryListed(0, static_cast<int>(c_.clips.entries.size()) - 1);
    state.currentIndex = 0;
    emit c_.events.CapturedClipReady();
    emit c_.events.CapturedLineCurrent();
    return 1;
}

}  // namespace tessaro

// The picture half of the capture pipeline: a clipboard that offers a picture and no text.
#include <mutex>

#include "base/FixedNames.h"
#include "capture/CapturePipeline.h"
#include "capture/CollectingMonitor.h"
#include "capture/ListTitles.h"
#include "capture/RepeatAndLoop.h"
#include "platform/PictureLimits.h"
#include "library/PictureWorkFile.h"

namespace tessaro {
namespace {

constexpr char kNoMemory[] = "There is not enough memory available to read the image.";
constexpr char kLoop[] =
    "Duplicate Clip Loop detected. Program paused to avoid data corruption.\n\rWe will now enter "
    "an error recording routine.";
constexpr char kListFull[] =
    "We are unable to add an element to the Clip Listing. Not enough memory.\n\rWe will now enter "
    "an error recording routine.";

std::string TooLargeMessage() {
    return "The picture on the clipboard is too large to capture: Tessaro takes pictures of up "
           "to " +
           std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels and " +
           std::to_string(kMaxPictureBytes / (1024 * 1024)) + " MB. Nothing was stored.";
}

std::string PictureTitle(const QImage& picture) {
    return "Image " + std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

}  // namespace

void CapturePipeline::CaptureClipboardPicture() {
    CaptureState& capture = c_.capture;
    capture.captureTitle.clear();
    c_.state.pictureShown = 0;
    // Released before the next one is read: only one picture is held at a time.
    capture.workingPicture = QImage();
    const ClipboardRead<QImage> picture = c_.clipboard.Picture(kReadDeadlineMs);
    if (picture.status == ClipboardReadStatus::TooLarge) {
        emit c_.events.AttentionNeeded();
        c_.dialogs.ShowMessage(names::appName, TooLargeMessage());
        return;
    }
    if (!picture.Got() || picture.value.isNull()) return;
    capture.workingPicture = picture.value;
    c_.state.pictureShown = 1;
    // A new picture can be stored by hand again, whatever text the panel showed last.
    c_.state.imageSavedShownText.reset();

    // A stored picture's line, with the tray's new-clip picture, comes once its row is written;
    // a picture only shown has them at once.
    lastRequest_ = 0;
    if (CapturePicture() == 1 && lastRequest_ == 0) ShowPictureTaken();
    if (c_.state.listPasteOn == 1) emit c_.events.ListPasteEndedByCapture();
}

int CapturePipeline::CapturePicture(PictureOrigin origin, bool* stored) {
    if (stored != nullptr) *stored = false;
    CaptureState& capture = c_.capture;
    capture.captureKind = "I";
    const QImage picture = capture.workingPicture;
    PictureToEncode encoding{picture,
                             c_.settings.usePng ? PictureFormat::Png : PictureFormat::Jpeg,
                             c_.repository.PictureWorkFile()};
    // A picture to be stored is encoded by the library's writer, before its row: the encode of
    // a photo would hold the window. One only shown is encoded here, for the work file.
    const bool storing = c_.state.captureSuppressed == 0 && c_.settings.saveImages == "Y";
    if (storing)
        ReleaseWorkingPicture();
    else if (!EncodeShownPicture(encoding))
        return 0;

    capture.captureTitle = PictureTitle(picture);
    capture.capturedText = capture.captureTitle;
    RefreshTimestamp();
    const bool supressDuplicates = c_.settings.IsOn(c_.settings.supressDuplicates);
    // Storing the picture shown is the user's choice, even within the second it was copied in.
    const int repeats = origin == PictureOrigin::Clipboard
                            ? NextLoopCount(capture, c_.state.timestampText, supressDuplicates)
                            : 0;
    if (repeats >= 20) {
        // The looping program goes on copying while the message waits; nothing more of it is
        // captured (nor read) until the program ends.
        c_.state.collecting = 0;
        monitor_.PublishReadPermissions();
        c_.dialogs.ShowMessage(names::appName, kLoop);
        emit c_.events.ExitAsked();
        return 0;
    }
    if (repeats > 0 && supressDuplicates) {
        emit c_.events.CapturedClipReady();
        return 0;
    }
    if (!storing) {
        emit c_.events.PictureCaptured(picture, c_.settings.saveImages == "N");
        return 1;
    }
    // Shown once it is encoded and its row written (or refused).
    StorePicture(origin, std::move(encoding));
    // The commands that store the picture shown say whether a row was written.
    if (stored != nullptr) {
        SettleStores();
        *stored = lastRequestStored_;
    }
    return 1;
}

bool CapturePipeline::EncodeShownPicture(const PictureToEncode& encoding) {
    const WorkFileLoad load =
        LoadThroughLockedWorkFile(c_.library.PictureWorkFileLock(), encoding.picture,
                                  encoding.format, encoding.workFile, c_.clips.working);
    if (load == WorkFileLoad::NoMemory) ShowPictureOutOfMemory();
    return load == WorkFileLoad::Loaded;
}

void CapturePipeline::ShowPictureOutOfMemory() {
    emit c_.events.AttentionNeeded();
    c_.dialogs.ShowMessage(names::appName, kNoMemory);
}

void CapturePipeline::ReleaseWorkingPicture() {
    // The working clip lets go of its picture, as after an encode and insert.
    WorkingClip& working = c_.clips.working;
    std::vector<unsigned char>().swap(working.picture);
    working.pictureOwned = false;
    working.imageFlag = "N";
}

void CapturePipeline::StorePicture(PictureOrigin origin, PictureToEncode encoding) {
    CaptureState& capture = c_.capture;
    capture.captureTitle =
        PadListTitle(capture.captureTitle, {c_.state.lineWidthBase, c_.state.lineWidthMax});
    PendingClip pending;
    pending.picture = origin == PictureOrigin::Clipboard ? PendingClip::Picture::Copied
                                                         : PendingClip::Picture::ByHand;
    pending.shownPicture = encoding.picture;
    pending.listing = c_.clips.listingsLoaded;
    pending.clip.imageFlag = "Y";
    pending.clip.set = c_.state.activeSet;
    pending.clip.text = capture.captureTitle;
    pending.clip.date = c_.state.timestampText;
    pending.clip.source = capture.captureSource;
    // No rich text is read for a picture; whatever an earlier clip left must not go with it.
    capture.richText.rtfCaptured = 0;
    c_.repository.CompleteForInsert(pending.clip);
    SendToLibrary(std::move(pending), {}, std::move(encoding));
    StoredContent content;
    content.picture = capture.workingPicture;
    RememberStored(std::move(content));
}

void CapturePipeline::ShowPictureNotStored(ClipLibrary::RequestId request, bool outOfMemory) {
    if (pending_.erase(request) == 0) return;
    if (outOfMemory) ShowPictureOutOfMemory();
}

void CapturePipeline::ShowStoredPicture(const PendingClip& pending, const std::string& key) {
    const int position = AddEntry(0, kListFull);
    if (position < 0) return;
    ClipListEntry& entry = c_.clips.entries[static_cast<std::size_t>(position)];
    entry.Set(ClipListEntry::kImageFlag, "Y");
    entry.Set(ClipListEntry::kRtfFlag, "N");
    entry.Set(ClipListEntry::kHtmlFlag, "N");
    entry.Set(ClipListEntry::kText, pending.clip.text.str());
    entry.Set(ClipListEntry::kSource, pending.clip.source);
    entry.Set(ClipListEntry::kDate, pending.clip.date);
    entry.Set(ClipListEntry::kKey, key);
    emit c_.events.EntryListed(0, position);
    if (pending.picture == PendingClip::Picture::Copied) ShowPictureTaken();
}

void CapturePipeline::ShowPictureTaken() {
    c_.state.currentIndex = 0;
    emit c_.events.PictureTaken();
    monitor_.SignalNewClip();
}

}  // namespace tessaro

/*
 * Reads the clipboard through a MimeSource and turns what its owner offers into text, rich text,
 * HTML or a picture. Each read lists the owner's targets, lets ReadFirst fetch the best match from
 * a preference list, and converts the bytes; Formats sorts the listed targets into kinds and
 * fetches only the secrecy hint. One deadline is set at the start of a read and shared by all its
 * requests, so several targets do not add up to several waits. Nothing fetched is kept between
 * calls.
 */
#include "platform/mime/MimeClipboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cctype>

#include "platform/PictureLimits.h"
#include "platform/mime/HtmlFormat.h"
#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;

// Text from these targets skips the conversion in Text(). All target lists here are in lower case,
// since they are compared with lowered names.
const std::vector<std::string> kUtf8TextTargets = {"text/plain;charset=utf-8", "utf8_string"};
// The order is the preference: targets that name UTF-8 come before those whose encoding must be
// worked out.
const std::vector<std::string> kTextTargets = {"text/plain;charset=utf-8", "utf8_string",
                                               "text/plain", "string"};
const std::vector<std::string> kRichTextTargets = {"text/rtf", "text/richtext", "application/rtf"};
const std::vector<std::string> kHtmlTargets = {"text/html"};
// Password managers on Linux mark what they copy with this target; its content "secret" asks
// clipboard keepers to leave the copy alone.
const std::vector<std::string> kSecretHintTargets = {"x-kde-passwordmanagerhint"};
constexpr const char* kSecretHint = "secret";
// Where browsers put the address of the page the HTML was copied from.
const std::vector<std::string> kSourceUrlTargets = {"text/x-moz-url-priv", "chromium/x-source-url"};
// Pictures in the order they are preferred: lossless first.
const std::vector<std::string> kPreferredPictures = {"image/png",      "image/bmp",  "image/x-bmp",
                                                     "image/x-ms-bmp", "image/jpeg", "image/gif"};
// Targets every owner lists that say nothing about the content, and text encodings we do not
// read (their owners list UTF8_STRING or STRING as well).
const std::vector<std::string> kNeutralTargets = {"targets",         "multiple", "timestamp",
                                                  "save_targets",    "delete",   "insert_selection",
                                                  "insert_property", "text",     "compound_text"};

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Uses the steady clock, so setting the system time does not stretch or shorten a wait. A negative
// time counts as zero.
ReadDeadline DeadlineIn(int milliseconds) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
}

// The value stays default-constructed; offeredBytes lets a caller learn the size of content that
// was not taken.
template <typename T>
ClipboardRead<T> Failed(Status status, std::uint64_t offeredBytes = 0) {
    ClipboardRead<T> read;
    read.status = status;
    read.offeredBytes = offeredBytes;
    return read;
}

// The picture in `bytes`: TooLarge as soon as its header tells a size beyond the limits, so the
// pixels of a picture we would refuse are never allocated; Refused when it does not decode.
ClipboardRead<QImage> DecodeOfferedPicture(const std::string& bytes) {
    // The array borrows the bytes without copying, so `bytes` must outlive the reader. The decoded
    // image has pixels of its own and may be returned.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content decides the decoder; some owners label pictures loosely.
    reader.setDecideFormatFromContent(true);
    if (!PictureWithinLimits(reader.size(), reader.imageFormat()))
        return Failed<QImage>(Status::TooLarge);
    ClipboardRead<QImage> read;
    // Refused, unlike TooLarge, makes Picture() go on to the next target.
    if (!reader.read(&read.value)) return Failed<QImage>(Status::Refused);
    // Formats whose header does not tell the size are checked once decoded.
    if (!PictureWithinLimits(read.value.size(), read.value.format()))
        return Failed<QImage>(Status::TooLarge);
    read.status = Status::Got;
    return read;
}

}  // namespace

MimeClipboard::MimeClipboard(MimeSource& source) : source_(source) {
    for (const QByteArray& type : QImageReader::supportedMimeTypes())
        readablePictures_.insert(Lowered(type.toStdString()));
    // Added by hand so that these spellings count as readable even where Qt lists the format under
    // another name.
    for (const std::string& type : kPreferredPictures) readablePictures_.insert(type);
}

MimeClipboard::Listing MimeClipboard::List(ReadDeadline deadline) {
    Listing listing{Status::Got, {}};
    listing.status = source_.Targets(deadline, listing.targets);
    return listing;
}

// Fetches the first candidate that gives a final result. Candidates must be in lower case; the
// returned target keeps the owner's spelling. An owner that did not answer the listing is not
// asked again, while any other failed listing leads to trying the candidates unlisted.
MimeClipboard::Found MimeClipboard::ReadFirst(const Listing& listing,
                                              const std::vector<std::string>& candidates,
                                              ReadDeadline deadline, std::size_t limit) {
    if (listing.status == Status::NoAnswer) return {Status::NoAnswer, {}, {}};
    std::vector<std::string> toTry;
    if (listing.status == Status::Got) {
        // Candidates form the outer loop, so our preference beats the owner's order: a listing of
        // STRING, UTF8_STRING is tried as UTF8_STRING, then STRING.
        for (const std::string& candidate : candidates)
            for (const std::string& target : listing.targets)
                if (Lowered(target) == candidate) toTry.push_back(target);
        if (toTry.empty()) return {Status::NotOffered, {}, {}};
    } else {
        toTry = candidates;
    }
    for (const std::string& target : toTry) {
        TargetData data;
        const Status status = source_.Data(target, deadline, limit, data);
        // NoAnswer ends the search, as further requests would only wait on the same owner.
        // TooLarge ends it too and passes on the size; other failures move on to the next target.
        if (status == Status::Got || status == Status::NoAnswer || status == Status::TooLarge)
            return {status, target, std::move(data.bytes), data.offeredBytes};
    }
    // A target that was listed but not delivered is Refused; after mere guesses nothing is known
    // to have been offered.
    return {listing.status == Status::Got ? Status::Refused : Status::NotOffered, {}, {}};
}

// The name must be lowered already. The prefix is required as well, so a type the reader supports
// under another prefix is not taken for a picture.
bool MimeClipboard::IsPictureTarget(const std::string& loweredTarget) const {
    return loweredTarget.rfind("image/", 0) == 0 && readablePictures_.count(loweredTarget) > 0;
}

// The preferred types are included even when not listed: ReadFirst skips them if there is a
// listing and tries them as guesses if there is none. Other readable types follow in the owner's
// order.
std::vector<std::string> MimeClipboard::PictureTargets(const Listing& listing) const {
    std::vector<std::string> targets = kPreferredPictures;
    for (const std::string& target : listing.targets) {
        const std::string lowered = Lowered(target);
        if (IsPictureTarget(lowered) && !Contains(targets, lowered)) targets.push_back(lowered);
    }
    return targets;
}

ClipboardRead<ClipboardFormats> MimeClipboard::Formats(int deadlineMs) {
    const ReadDeadline deadline = DeadlineIn(deadlineMs);
    const Listing listing = List(deadline);
    // No guessing here, unlike in the reads: without a listing there are no formats to report.
    if (listing.status != Status::Got) return Failed<ClipboardFormats>(listing.status);
    ClipboardRead<ClipboardFormats> read;
    read.status = Status::Got;
    ClipboardFormats& offered = read.value;
    auto add = [&offered](ClipboardFormat format) {
        // Several targets may stand for one format: UTF8_STRING and STRING together add Text once,
        // at the place of the first.
        if (!offered.Has(format)) offered.formats.push_back(format);
    };
    for (const std::string& target : listing.targets) {
        const std::string lowered = Lowered(target);
        if (Contains(kTextTargets, lowered)) {
            add(ClipboardFormat::Text);
        } else if (Contains(kRichTextTargets, lowered)) {
            add(ClipboardFormat::RichText);
        } else if (Contains(kHtmlTargets, lowered)) {
            add(ClipboardFormat::Html);
        } else if (IsPictureTarget(lowered)) {
            add(ClipboardFormat::Picture);
        } else if (Contains(kSecretHintTargets, lowered)) {
            // A hint that cannot be read counts as given: a copy is rather lost than leaked.
            const Found hint = ReadFirst(listing, kSecretHintTargets, deadline);
            // Only a hint that was read and says something else leaves the copy unmarked; the
            // comparison is exact.
            offered.markedSecret = hint.status != Status::Got || hint.bytes == kSecretHint;
        } else if (!Contains(kNeutralTargets, lowered)) {
            // Picture types that cannot be read end up here too.
            offered.othersOffered = true;
        }
    }
    return read;
}

ClipboardRead<std::string> MimeClipboard::Text(int deadlineMs) {
    const ReadDeadline deadline = DeadlineIn(deadlineMs);
    Found found = ReadFirst(List(deadline), kTextTargets, deadline, kLargestClipboardText);
    if (found.status != Status::Got) return Failed<std::string>(found.status, found.offeredBytes);
    // Cut where it is: a large text is not copied on its way.
    found.bytes.resize(std::min(found.bytes.size(), found.bytes.find('\0')));
    // The target has the owner's spelling, such as UTF8_STRING, and must be lowered before the
    // lookup.
    if (!Contains(kUtf8TextTargets, Lowered(found.target)))
        found.bytes = LooseTextToUtf8(found.bytes);
    return {Status::Got, std::move(found.bytes)};
}

ClipboardRead<std::string> MimeClipboard::RichText(int deadlineMs) {
    const ReadDeadline deadline = DeadlineIn(deadlineMs);
    const Found found =
        ReadFirst(List(deadline), kRichTextTargets, deadline, kLargestClipboardText);
    if (found.status != Status::Got) return Failed<std::string>(found.status, found.offeredBytes);
    // Unlike plain text, the bytes are cut at the first zero but not converted.
    return {Status::Got, UpToFirstZero(found.bytes)};
}

ClipboardRead<std::string> MimeClipboard::Html(int deadlineMs) {
    const ReadDeadline deadline = DeadlineIn(deadlineMs);
    // The same listing serves the HTML and the address targets, so the owner is asked for it once.
    const Listing listing = List(deadline);
    const Found html = ReadFirst(listing, kHtmlTargets, deadline, kLargestClipboardText);
    if (html.status != Status::Got) return Failed<std::string>(html.status, html.offeredBytes);
    const std::string fragment = BrowserTextToUtf8(html.bytes);

    std::string address;
    for (const std::string& urlTarget : kSourceUrlTargets) {
        // Only asked for when listed: an owner that does not list its targets gets no guesses.
        if (listing.status != Status::Got) break;
        // Asked one at a time, so that an empty address in the first target still lets the second
        // be tried.
        const Found url = ReadFirst(listing, {urlTarget}, deadline);
        // The HTML already read is given up here, as an owner that has gone silent fails the whole
        // read.
        if (url.status == Status::NoAnswer) return Failed<std::string>(Status::NoAnswer);
        if (url.status == Status::Got) address = FirstLine(BrowserTextToUtf8(url.bytes));
        if (!address.empty()) break;
    }
    // Also reached when the owner listed nothing, since the address targets were skipped then.
    if (address.empty()) address = SourceUrlInHtml(fragment);
    // The HTML is wrapped whole, even with a header of its own; HtmlFragment unwraps such nesting.
    return {Status::Got, WindowsHtmlFormat(fragment, address)};
}

ClipboardRead<QImage> MimeClipboard::Picture(int deadlineMs) {
    const ReadDeadline deadline = DeadlineIn(deadlineMs);
    const Listing listing = List(deadline);
    if (listing.status == Status::NoAnswer) return Failed<QImage>(Status::NoAnswer);
    // Tells at the end whether some picture target was offered but gave no usable picture, or none
    // was offered at all.
    bool listed = false;
    for (const std::string& target : PictureTargets(listing)) {
        const Found found = ReadFirst(listing, {target}, deadline);
        if (found.status == Status::NoAnswer) return Failed<QImage>(Status::NoAnswer);
        if (found.status == Status::NotOffered) continue;
        listed = true;
        // A failed transfer, one that was too large included, does not rule out a target in
        // another format.
        if (found.status != Status::Got) continue;
        const ClipboardRead<QImage> picture = DecodeOfferedPicture(found.bytes);
        // Another target of the same picture would be just as large.
        if (picture.status != Status::Refused) return picture;
    }
    return Failed<QImage>(listed ? Status::Refused : Status::NotOffered);
}

// Like OwnedByThisProgram, this hands on the source's answer without a listing or a deadline.
WindowId MimeClipboard::OwnerWindow() {
    return source_.Owner();
}

bool MimeClipboard::OwnedByThisProgram() {
    return source_.OwnedByThisProgram();
}

}  // namespace tessaro

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/ClipboardWriter.h"
#include "platform/mime/HtmlFormat.h"

namespace tessaro {

// An in-memory clipboard: what is on offer, who owns it, and how the owner behaves.
class FakeClipboard : public Clipboard, public ClipboardWriter {
  public:
    // Another program copies: the old content goes, `owner` owns the new one.
    void Clear(WindowId newOwner = 0) {
        data_.clear();
        picture_ = QImage();
        pictureTooLarge = false;
        owner = newOwner;
        ownedByThisProgram = false;
        othersOffered = false;
        markedSecret = false;
        tooLarge.clear();
    }
    void SetText(const std::string& text) { data_[ClipboardFormat::Text] = text; }
    void SetRichText(const std::string& rtf) { data_[ClipboardFormat::RichText] = rtf; }
    // HTML as a browser copies it, with the page address (empty when it gives none).
    void SetHtml(const std::string& html, const std::string& sourceUrl) {
        data_[ClipboardFormat::Html] = WindowsHtmlFormat(html, sourceUrl);
    }
    void SetPicture(const QImage& picture) {
        picture_ = picture;
        pictureTooLarge = false;
        data_[ClipboardFormat::Picture] = {};
    }
    // A picture whose header tells a size beyond the limits: the read refuses it undecoded.
    void SetPictureTooLarge() {
        SetPicture(QImage());
        pictureTooLarge = true;
    }

    ClipboardRead<ClipboardFormats> Formats(int deadlineMs) override {
        Note(std::nullopt, deadlineMs);
        if (silent) return {ClipboardReadStatus::NoAnswer, {}};
        ClipboardFormats offered;
        for (const auto& [format, content] : data_) offered.formats.push_back(format);
        offered.othersOffered = othersOffered;
        offered.markedSecret = markedSecret;
        return {ClipboardReadStatus::Got, offered};
    }
    ClipboardRead<std::string> Text(int deadlineMs) override {
        return ReadText(ClipboardFormat::Text, deadlineMs);
    }
    ClipboardRead<std::string> RichText(int deadlineMs) override {
        return ReadText(ClipboardFormat::RichText, deadlineMs);
    }
    ClipboardRead<std::string> Html(int deadlineMs) override {
        return ReadText(ClipboardFormat::Html, deadlineMs);
    }
    ClipboardRead<QImage> Picture(int deadlineMs) override {
        const ClipboardReadStatus status = Availability(ClipboardFormat::Picture, deadlineMs);
        if (status != ClipboardReadStatus::Got) return {status, {}};
        if (pictureTooLarge) return {ClipboardReadStatus::TooLarge, {}};
        return {status, picture_};
    }
    WindowId OwnerWindow() override { return owner; }
    bool OwnedByThisProgram() override { return ownedByThisProgram; }

    // This program writes: its content replaces what was there, and it owns the clipboard.
    bool Write(const ClipboardContent& content) override {
        if (refuseWrites) return false;
        writes.push_back(content);
        Clear(content.Empty() ? 0 : kOwnWindow);
        if (content.text) SetText(*content.text);
        if (content.rtf) SetRichText(*content.rtf);
        if (content.html) SetHtml(*content.html, "");
        if (content.picture) SetPicture(*content.picture);
        ownedByThisProgram = !content.Empty();
        return true;
    }
    // As on the X server: only a clipboard that nobody has owned since the owner went is taken.
    void TakeOver(ClipboardContent content, unsigned long ownerGoneTime) override {
        takeOverTimes.push_back(ownerGoneTime);
        if (owner == 0 && claimTime <= ownerGoneTime) Write(content);
    }
    void SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) override {
        fetchHandler_ = std::move(handler);
    }

    // Another program, `requestor`, takes `target` of the content this program owns, as a paste
    // does: it gets the text on offer (nothing for a List fetch, or when it is not ours), and
    // this program hears of the completed transfer.
    // `pasteWithoutKey`: the owner reports it as a paste itself, as on Wayland.
    std::optional<std::string> FetchedBy(WindowId requestor, FetchedTarget target,
                                         unsigned long time = 0, bool pasteWithoutKey = false) {
        if (!ownedByThisProgram) return std::nullopt;
        std::optional<std::string> got;
        if (target == FetchedTarget::Text && data_.count(ClipboardFormat::Text))
            got = data_.at(ClipboardFormat::Text);
        if (fetchHandler_) fetchHandler_(ClipboardFetch{target, requestor, time, pasteWithoutKey});
        return got;
    }
    // The owner tells that `requestor`, which took `target` last, has finished its paste.
    void PasteEndedBy(WindowId requestor, FetchedTarget target = FetchedTarget::Text) {
        ClipboardFetch ended{target, requestor};
        ended.pasteEnded = true;
        if (fetchHandler_) fetchHandler_(ended);
    }

    // The window this program's writes are owned by.
    static constexpr WindowId kOwnWindow = 0x7E57;
    WindowId owner = 0;
    bool ownedByThisProgram = false;
    // Every write of this program, in order (take-overs that took the clipboard included).
    std::vector<ClipboardContent> writes;
    // The owner-gone time of every take-over asked for, taken or not.
    std::vector<unsigned long> takeOverTimes;
    // The time another program last claimed the clipboard (it may have gone again since).
    unsigned long claimTime = 0;
    // Writes fail and change nothing.
    bool refuseWrites = false;
    // The owner never answers: every read ends at its deadline with NoAnswer.
    bool silent = false;
    // The picture on offer is beyond the limits (SetPictureTooLarge).
    bool pictureTooLarge = false;
    // Formats that are listed but that the owner will not hand over.
    std::set<ClipboardFormat> refused;
    // Formats offered at a size larger than the program takes: the size offered.
    std::map<ClipboardFormat, std::uint64_t> tooLarge;
    // Something else than the four formats is on offer as well.
    bool othersOffered = false;
    // The copying program marks its content as a password manager's secret.
    bool markedSecret = false;
    // Called at the start of every read, with its format (none for Formats): lets a test
    // change the clipboard between two reads, as another program may.
    std::function<void(std::optional<ClipboardFormat>)> beforeRead;
    // Every read in order (none for Formats), and the deadlines they were given.
    std::vector<std::optional<ClipboardFormat>> reads;
    std::vector<int> deadlines;

  private:
    void Note(std::optional<ClipboardFormat> format, int deadlineMs) {
        reads.push_back(format);
        deadlines.push_back(deadlineMs);
        if (beforeRead) beforeRead(format);
    }
    ClipboardReadStatus Availability(ClipboardFormat format, int deadlineMs) {
        Note(format, deadlineMs);
        if (silent) return ClipboardReadStatus::NoAnswer;
        if (!data_.count(format)) return ClipboardReadStatus::NotOffered;
        if (refused.count(format)) return ClipboardReadStatus::Refused;
        if (tooLarge.count(format)) return ClipboardReadStatus::TooLarge;
        return ClipboardReadStatus::Got;
    }
    ClipboardRead<std::string> ReadText(ClipboardFormat format, int deadlineMs) {
        const ClipboardReadStatus status = Availability(format, deadlineMs);
        if (status == ClipboardReadStatus::TooLarge) return {status, {}, tooLarge.at(format)};
        if (status != ClipboardReadStatus::Got) return {status, {}};
        return {status, data_.at(format)};
    }

    std::map<ClipboardFormat, std::string> data_;
    QImage picture_;
    std::function<void(const ClipboardFetch&)> fetchHandler_;
};

}  // namespace tessaro

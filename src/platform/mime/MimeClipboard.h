#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/mime/MimeSource.h"

namespace tessaro {

// The Windows clipboard formats on top of the targets of the Linux desktop:
//   CF_TEXT            text/plain;charset=utf-8, UTF8_STRING, text/plain, STRING (Latin-1)
//   "Rich Text Format" text/rtf, text/richtext, application/rtf
//   "HTML Format"      text/html, with the page address that browsers add beside it:
//                      Firefox: text/x-moz-url-priv (UTF-16); Chromium-based browsers:
//                      chromium/x-source-url; otherwise a SourceURL comment or header line
//                      inside the HTML (HTML passed on from a Windows clipboard)
//   CF_DIB             image/png, image/bmp, image/jpeg, image/gif and the other pictures Qt
//                      reads, decoded
class MimeClipboard : public Clipboard {
  public:
    explicit MimeClipboard(MimeSource& source);

    ClipboardRead<ClipboardFormats> Formats(int deadlineMs) override;
    ClipboardRead<std::string> Text(int deadlineMs) override;
    ClipboardRead<std::string> RichText(int deadlineMs) override;
    ClipboardRead<std::string> Html(int deadlineMs) override;
    ClipboardRead<QImage> Picture(int deadlineMs) override;
    WindowId OwnerWindow() override;
    bool OwnedByThisProgram() override;

  private:
    struct Listing {
        ClipboardReadStatus status;
        std::vector<std::string> targets;
    };
    struct Found {
        ClipboardReadStatus status;
        std::string target;
        std::string bytes;
        std::uint64_t offeredBytes = 0;  // TooLarge: the size offered
    };

    Listing List(ReadDeadline deadline);
    // The first of `candidates` that the owner lists (in the order of `candidates`) and hands
    // over. When the owner does not list its targets, every candidate is tried.
    // A target larger than `limit` ends the search: the others hold the same content.
    Found ReadFirst(const Listing& listing, const std::vector<std::string>& candidates,
                    ReadDeadline deadline, std::size_t limit = kLargestClipboardData);
    std::vector<std::string> PictureTargets(const Listing& listing) const;
    bool IsPictureTarget(const std::string& loweredTarget) const;

    MimeSource& source_;
    std::set<std::string> readablePictures_;
};

}  // namespace tessaro

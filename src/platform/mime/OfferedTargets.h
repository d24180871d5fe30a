#pragma once

#include <string>
#include <vector>

#include "platform/ClipboardWriter.h"
#include "platform/mime/MimeSource.h"

namespace tessaro {

// The targets under which this program offers a clipboard content to the Linux desktop, and
// their bytes: text as UTF-8 (and as Latin-1 for STRING and TEXT), RTF under its three names, HTML
// as text/html (UTF-8), a picture as PNG only. Everything is converted once, here, however often it
// is asked for.
class OfferedTargets {
  public:
    explicit OfferedTargets(const ClipboardContent& content);

    // The data targets, text before rich text before the picture.
    std::vector<std::string> Names() const;
    // The bytes of `target` (exact name); null when it is not offered.
    const std::string* Bytes(const std::string& target) const;
    // What kind of content `target` (an offered name) hands over.
    static FetchedTarget KindOf(const std::string& target);
    // What we hand over of `target` when our own content is read in-process: Refused when it
    // is not offered, TooLarge beyond `limit`.
    ClipboardReadStatus Read(const std::string& target, std::size_t limit, TargetData& data) const;

  private:
    struct Target {
        std::string name;
        std::size_t form;  // index into forms_
    };
    void Offer(std::string bytes, const std::vector<std::string>& names);

    std::vector<std::string> forms_;
    std::vector<Target> targets_;
};

}  // namespace tessaro

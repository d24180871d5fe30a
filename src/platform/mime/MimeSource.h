#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/Clipboard.h"

namespace tessaro {

using ReadDeadline = std::chrono::steady_clock::time_point;

// The clipboard as the Linux desktop offers it: data under target names (MIME types such as
// "text/html", or X11 names such as "UTF8_STRING"), handed over by the owner on request.
class MimeSource {
  public:
    virtual ~MimeSource() = default;
    // The targets the owner lists. Got with an empty list when nobody owns the clipboard;
    // Refused when the owner will not list them.
    virtual ClipboardReadStatus Targets(ReadDeadline deadline,
                                        std::vector<std::string>& targets) = 0;
    // The bytes of one target. Refused when the owner declines it.
    virtual ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline,
                                     std::string& bytes) = 0;
    virtual WindowId Owner() = 0;
    virtual bool OwnedByThisProgram() = 0;
};

}  // namespace tessaro

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clipboard.h"

namespace tessaro {

using ReadDeadline = std::chrono::steady_clock::time_point;

// One target as an owner handed it over.
struct TargetData {
    std::string bytes;
    // TooLarge: the size the owner offered, as far as it told; `bytes` then holds nothing.
    std::uint64_t offeredBytes = 0;
};

// The clipboard as the Linux desktop offers it: data under target names (MIME types such as
// "text/html", or X11 names such as "UTF8_STRING"), handed over by the owner on request.
class MimeSource {
  public:
    virtual ~MimeSource() = default;
    // The targets the owner lists. Got with an empty list when nobody owns the clipboard;
    // Refused when the owner will not list them.
    virtual ClipboardReadStatus Targets(ReadDeadline deadline,
                                        std::vector<std::string>& targets) = 0;
    // The bytes of one target. Refused when the owner declines it; TooLarge, read no further,
    // when it holds more than `limit` bytes.
    virtual ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline,
                                     std::size_t limit, TargetData& data) = 0;
    virtual WindowId Owner() = 0;
    virtual bool OwnedByThisProgram() = 0;
};

}  // namespace tessaro

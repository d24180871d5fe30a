/*
 * Tells whether a known format is on offer and picks the caller's most preferred one.
 */
#include "platform/Clipboard.h"

#include <algorithm>

namespace tessaro {

bool ClipboardFormats::Has(ClipboardFormat format) const {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

int PriorityClipboardFormat(const ClipboardFormats& offered,
                            const std::vector<ClipboardFormat>& priority) {
    for (const ClipboardFormat format : priority)
        if (offered.Has(format)) return static_cast<int>(format);
    // With `formats` empty but `othersOffered` set, the result is -1, not 0.
    return offered.formats.empty() && !offered.othersOffered ? 0 : -1;
}

}  // namespace tessaro

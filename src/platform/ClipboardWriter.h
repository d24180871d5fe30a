#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace tessaro {

// One complete clipboard content, as the program places it (Windows: open, empty, put, close).
struct ClipboardContent {
    std::optional<std::string> text;  // CF_TEXT, UTF-8
    std::optional<std::string> rtf;   // "Rich Text Format": RTF source
    std::optional<QImage> picture;    // CF_DIB
    bool Empty() const { return !text && !rtf && !picture; }
};

// Puts content on the clipboard and keeps serving it while the program runs.
class ClipboardWriter {
  public:
    virtual ~ClipboardWriter() = default;
    // Replaces the clipboard's content with `content` (an empty content empties the clipboard).
    // True when this program owns the clipboard afterwards (or, for an empty content, when it
    // is empty). GUI thread only; never blocks longer than a short deadline.
    virtual bool Write(const ClipboardContent& content) = 0;
};

}  // namespace tessaro

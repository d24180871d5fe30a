#pragma once

#include <mutex>
#include <string>
#include <utility>

namespace tessaro {

// What the program lets a reader take of the clipboard's new contents. The program changes it on
// its GUI thread whenever one of these changes; a reader decides each read on it on its own
// thread, so no read waits for the GUI thread.
struct ClipboardReadPermissions {
    // Off: nothing of a new content is read (collecting is off).
    bool collecting = true;
    // The file name of the program whose copies are never read ("omitFrom"); empty: none.
    std::string excludedProgram;
    // The rich text is read with the text ("SaveHTML").
    bool richText = true;
};

// The permissions as last published, for a reader on another thread: each read takes those in
// force when it is decided.
class PublishedReadPermissions {
  public:
    void Publish(ClipboardReadPermissions permissions) {
        std::lock_guard<std::mutex> lock(mutex_);
        permissions_ = std::move(permissions);
    }
    ClipboardReadPermissions Current() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return permissions_;
    }

  private:
    mutable std::mutex mutex_;
    ClipboardReadPermissions permissions_;
};

}  // namespace tessaro

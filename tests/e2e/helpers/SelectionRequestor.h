#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/X11Connection.h"

namespace tessaro::test {

// Another client of the X server that asks for the clipboard one request at a time, to see what
// xclip hides: the time stamp, a refusal, the start of a transfer in pieces. Its answers arrive
// through the event loop.
class SelectionRequestor {
  public:
    // The time of a request that names no time.
    static constexpr unsigned long kCurrentTime = 0;
    struct Answer {
        bool answered = false;
        // The property as the owner left it; nothing when the owner refused.
        std::optional<X11Connection::Property> property;
    };

    SelectionRequestor();
    ~SelectionRequestor();
    SelectionRequestor(const SelectionRequestor&) = delete;
    SelectionRequestor& operator=(const SelectionRequestor&) = delete;

    // Asks for CLIPBOARD as `target`, with the time `time`, and waits up to `waitMs` for the
    // owner's answer.
    Answer Ask(const std::string& target, unsigned long time, int waitMs);
    // The requestor's window goes, as when a program ends in the middle of a paste.
    void Vanish();
    unsigned long Atom(const std::string& name) { return connection_.Atom(name); }
    // The window the owner sees the requests come from.
    unsigned long Window() const { return window_; }

  private:
    X11Connection connection_;
    unsigned long window_ = 0;
    int handlerId_ = 0;
    std::vector<unsigned long> answers_;  // the property of each answer, 0 for a refusal
};

}  // namespace tessaro::test

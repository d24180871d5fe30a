#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/ClipboardWriter.h"
#include "platform/WindowId.h"

namespace tessaro {

// When a program's paste of our content is over. A program may read one paste in several
// requests: Chromium asks for the targets, the text, the targets some ten times more and the
// text again some 20 ms later, and drops the paste when the content changed in between. A paste
// is over once its program has taken text (or rich text) and then asked for nothing for a quiet
// time, with nothing of ours still on its way to it. Each program's paste is its own: another
// program asking meanwhile neither ends nor prolongs it. The owner thread's alone.
class PasteEnds {
  public:
    using Clock = std::chrono::steady_clock;
    // Longer than the pauses inside one paste (Chromium's longest, some 10 ms). Two pastes of
    // one program closer together than this are taken for one, so it is kept short.
    static constexpr std::chrono::milliseconds kQuietTime{40};

    explicit PasteEnds(std::chrono::milliseconds quietTime = kQuietTime) : quiet_(quietTime) {}

    // `requestor` asked for something, or took a piece of a transfer: its paste, if it has one
    // under way, goes on.
    void Requested(WindowId requestor, Clock::time_point at);
    // A transfer of text or rich text to its requestor is complete: the requestor has a paste
    // under way, which is over once it has been quiet long enough.
    void TextTaken(const ClipboardFetch& fetch, Clock::time_point at);
    // The pastes over at `now`, each told once, as the last text its requestor took. A paste
    // whose requestor `serving` says is still being sent something is not over; it is looked at
    // again a quiet time later.
    std::vector<ClipboardFetch> TakeEnded(Clock::time_point now,
                                          const std::function<bool(WindowId)>& serving);
    // When the next paste under way may be over; nothing while none is under way.
    std::optional<Clock::time_point> NextEnd() const;

  private:
    struct Paste {
        ClipboardFetch lastText;
        Clock::time_point lastRequest;
    };

    std::chrono::milliseconds quiet_;
    std::map<WindowId, Paste> pastes_;
};

}  // namespace tessaro

#pragma once

#include <utility>
#include <vector>

#include "platform/KeyMonitor.h"

namespace tessaro {

// Scripted key presses: Press() reports a chord the way the desktop would, which is only after
// a successful Start().
class FakeKeyMonitor : public KeyMonitor {
  public:
    bool Start() override {
        ++starts;
        if (stopped) return false;
        started_ = started_ || startResult;
        return startResult;
    }
    void SetChordHandler(std::function<void(const KeyChord&)> handler) override {
        handler_ = std::move(handler);
    }

    void Stop() override {
        started_ = false;
        stopped = true;
    }

    void Press(MonitoredKey key, bool ctrl, bool alt) {
        if (started_ && handler_) handler_(KeyChord{key, ctrl, alt});
    }
    // A press that has reached the program and is reported only when ReportPending() is called.
    void Queue(MonitoredKey key, bool ctrl, bool alt) { queued_.push_back({key, ctrl, alt}); }
    void ReportPending() override {
        std::vector<KeyChord> queued;
        queued.swap(queued_);
        for (const KeyChord& chord : queued) Press(chord.key, chord.ctrl, chord.alt);
    }

    bool startResult = true;  // what Start() returns
    int starts = 0;
    bool stopped = false;

  private:
    bool started_ = false;
    std::function<void(const KeyChord&)> handler_;
    std::vector<KeyChord> queued_;
};

}  // namespace tessaro

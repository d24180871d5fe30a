/*
 * Keeps one entry per requestor: a text taken opens it, later requests push its end back, and
 * TakeEnded() removes it as it reports it, while NextEnd() tells when that is next worth calling.
 */
#include "platform/x11/PasteEnds.h"

namespace tessaro {

void PasteEnds::Requested(WindowId requestor, Clock::time_point at) {
    const auto paste = pastes_.find(requestor);
    if (paste != pastes_.end()) paste->second.lastRequest = at;
}

void PasteEnds::TextTaken(const ClipboardFetch& fetch, Clock::time_point at) {
    // A second text within one paste overwrites the first, so the paste is still reported once.
    pastes_[fetch.requestor] = Paste{fetch, at};
}

std::vector<ClipboardFetch> PasteEnds::TakeEnded(Clock::time_point now,
                                                 const std::function<bool(WindowId)>& serving) {
    std::vector<ClipboardFetch> ended;
    for (auto paste = pastes_.begin(); paste != pastes_.end();) {
        // With 40 ms of quiet and a last request at 100 ms, 139 is too early and 140 is due, so a
        // call at exactly NextEnd() does not come too soon.
        if (now - paste->second.lastRequest < quiet_) {
            ++paste;
        } else if (serving && serving(paste->first)) {
            // The quiet starts again from now: no waking up at once while a piece is awaited.
            paste->second.lastRequest = now;
            ++paste;
        } else {
            ended.push_back(paste->second.lastText);
            paste = pastes_.erase(paste);
        }
    }
    return ended;
}

std::optional<PasteEnds::Clock::time_point> PasteEnds::NextEnd() const {
    std::optional<Clock::time_point> next;
    for (const auto& [requestor, paste] : pastes_) {
        const auto end = paste.lastRequest + quiet_;
        if (!next || end < *next) next = end;
    }
    return next;
}

}  // namespace tessaro

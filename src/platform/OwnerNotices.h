#pragma once

#include <optional>

#include "platform/WindowId.h"

namespace tessaro {

// A notice that the clipboard has a new owner: the owner's window (0: none) and the server
// times of the claim and of the notice. A program that takes the clipboard again keeps its
// window, so only the times tell its rewrites apart.
struct OwnerNotice {
    WindowId owner = 0;
    unsigned long claimTime = 0;
    unsigned long noticeTime = 0;

    bool operator==(const OwnerNotice& other) const {
        return owner == other.owner && claimTime == other.claimTime &&
               noticeTime == other.noticeTime;
    }
};

// Which owner notice is worth a read. A read sees only what the clipboard holds at that moment,
// so after a burst of copies every queued notice would read the last content again, and the
// repeat rule would take those reads for a program rewriting the clipboard. A notice is read
// only while it is the newest one seen (notices arrive in the order of the claims): the last
// content of a burst is read once, and a rewrite that comes after the read is a real one.
class NewestOwnerNotice {
  public:
    // A notice came in: queued, or about to be delivered.
    void Seen(const OwnerNotice& notice) { newest_ = notice; }
    bool IsNewest(const OwnerNotice& notice) const { return newest_ && *newest_ == notice; }

  private:
    std::optional<OwnerNotice> newest_;
};

}  // namespace tessaro

#pragma once

#include <functional>
#include <string>

#include "platform/RemoteFrames.h"

namespace tessaro {

// Makes sure one copy of the program runs per user.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when this process is the first copy; from then on it listens for later copies.
    virtual bool TryBecomeFirst() = 0;
    // Why the last TryBecomeFirst failed when no other copy holds the guard (its folder is not
    // the user's alone); empty when another copy runs, or nothing failed.
    virtual std::string Problem() const = 0;
    // Called by a later copy: asks the first copy to bring its window to the front.
    virtual void AskFirstToActivate() = 0;
    // Called in the first copy whenever a later copy asks for the window.
    virtual void SetActivationHandler(std::function<void()> handler) = 0;
    // Called in the first copy with each request of a command-line call; returns the reply.
    using RequestHandler = std::function<RemoteFrame(const RemoteFrame& request)>;
    virtual void SetRequestHandler(RequestHandler handler) = 0;
    // Gives the guard up (exit routine).
    virtual void Release() = 0;
};

}  // namespace tessaro

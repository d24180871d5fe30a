#pragma once

#include <QString>
#include <string>

#include "platform/RemoteFrames.h"

namespace tessaro {

// What became of a request to the copy of Tessaro running for this user.
struct RemoteCall {
    enum class Outcome {
        Answered,    // `reply` holds its answer
        NotRunning,  // no copy listens for this user
        Unsafe,      // the folder or the listening program is not this user's alone (`why`)
        NoAnswer,    // connected, but no complete answer before the deadline (`why`)
    };
    Outcome outcome = Outcome::NotRunning;
    RemoteFrame reply;
    std::string why;
};

// The deadlines of a call: connecting, then sending the request and reading the reply. A large
// request (a text to add) gets more time to travel.
struct RemoteDeadlines {
    int connectMs = 3000;
    int answerMs = 5000;
    int answerMsPerMegabyte = 500;
};

// Sends one request to the running copy, the way a later copy reaches it, and waits (never
// longer than the deadlines) for its reply. `folder` empty: where the running copy keeps its
// socket (XdgPaths::ExistingTempFolder); nothing is made there. A folder that is not the user's
// alone, or a listener of another user, is not talked to.
RemoteCall CallRunningCopy(const RemoteFrame& request, const QString& folder = {},
                           const RemoteDeadlines& deadlines = {});

}  // namespace tessaro

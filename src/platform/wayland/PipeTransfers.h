#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessaro {

// Data being written into pipes that programs read from, several at once, never waiting on a
// slow reader: each pipe takes what it can whenever it can. A transfer ends when everything is
// written (complete), when its reader closes the pipe, or when it takes nothing for `stall`.
class PipeTransfers {
  public:
    using Clock = std::chrono::steady_clock;

    struct Transfer {
        int fd = -1;
        const std::string* bytes = nullptr;
        std::size_t written = 0;
        Clock::time_point lastProgress;
        // The caller's own marks, handed back when it ends.
        std::uint64_t tag = 0;
        int kind = 0;
        Clock::time_point started;
    };

    explicit PipeTransfers(std::chrono::milliseconds stall = std::chrono::seconds(5))
        : stall_(stall) {}
    ~PipeTransfers();
    PipeTransfers(const PipeTransfers&) = delete;
    PipeTransfers& operator=(const PipeTransfers&) = delete;

    // Starts writing `bytes` (kept alive by `owner`) into `fd`, which becomes ours to close.
    void Start(int fd, std::shared_ptr<const void> owner, const std::string& bytes,
               std::uint64_t tag, int kind);
    // One poll entry per transfer waiting for room in its pipe.
    std::vector<pollfd> Waits() const;
    // The longest a poll may wait before a stalled transfer must be ended (-1: none runs).
    int NextTimeoutMs() const;
    // Writes what the pipes take now (`ready` as poll left the entries of Waits()); returns the
    // transfers that completed, all of their data taken.
    std::vector<Transfer> Service(const std::vector<pollfd>& ready);
    std::size_t Running() const { return running_.size(); }

  private:
    struct Job {
        Transfer transfer;
        std::shared_ptr<const void> keep;
    };
    // Writes as much as the pipe takes; true when the transfer is over (done or failed).
    static bool Push(Job& running, bool& complete);

    std::chrono::milliseconds stall_;
    std::vector<Job> running_;
};

}  // namespace tessaro

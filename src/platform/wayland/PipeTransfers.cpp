/*
 * Feeds several pipes from one poll loop without blocking on any of them. Start queues a job,
 * Waits and NextTimeoutMs supply the arguments for poll, and Service takes its result, pushes data
 * and removes the jobs that are over. The caller has to keep calling Service, since nothing is
 * written or timed out elsewhere.
 */
#include "platform/wayland/PipeTransfers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tessaro {

PipeTransfers::~PipeTransfers() {
    for (Job& running : running_) close(running.transfer.fd);
}

void PipeTransfers::Start(int fd, std::shared_ptr<const void> owner, const std::string& bytes,
                          std::uint64_t tag, int kind) {
    // Never blocks: a reader that takes its time holds up no other.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    Job running;
    running.transfer.fd = fd;
    // Only the address is kept, so the string must live as long as owner does and stay unchanged
    // while the transfer runs.
    running.transfer.bytes = &bytes;
    running.transfer.tag = tag;
    running.transfer.kind = kind;
    running.transfer.started = running.transfer.lastProgress = Clock::now();
    running.keep = std::move(owner);
    running_.push_back(std::move(running));
}

std::vector<pollfd> PipeTransfers::Waits() const {
    std::vector<pollfd> waits;
    for (const Job& running : running_) waits.push_back({running.transfer.fd, POLLOUT, 0});
    return waits;
}

int PipeTransfers::NextTimeoutMs() const {
    if (running_.empty()) return -1;
    Clock::time_point first = Clock::time_point::max();
    for (const Job& running : running_)
        first = std::min(first, running.transfer.lastProgress + stall_);
    // The job silent longest decides. With a stall of 5 s and last progress 4 s and 1 s ago, 1 s
    // is left and poll gets about 1001 ms; the extra one makes up for the dropped fraction, so
    // poll does not wake just short of the limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count() + 1));
}

bool PipeTransfers::Push(Job& running, bool& complete) {
    Transfer& transfer = running.transfer;
    const std::string& bytes = *transfer.bytes;
    // Empty data skips the loop and is complete at once. Otherwise written marks where the next
    // call resumes after a full pipe returned EAGAIN.
    while (transfer.written < bytes.size()) {
        const ssize_t put = write(transfer.fd, bytes.data() + transfer.written,
                                  std::min<std::size_t>(bytes.size() - transfer.written, 1 << 16));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno == EAGAIN) return false;
        // EPIPE: the reader closed its end before it had everything.
        if (put <= 0) return true;
        transfer.written += static_cast<std::size_t>(put);
        transfer.lastProgress = Clock::now();
    }
    complete = true;
    return true;
}

std::vector<PipeTransfers::Transfer> PipeTransfers::Service(const std::vector<pollfd>& ready) {
    std::vector<Transfer> completed;
    const Clock::time_point now = Clock::now();
    for (std::size_t index = 0; index < running_.size();) {
        Job& running = running_[index];
        // Matched by descriptor, as running_ may have gained jobs since ready was built.
        const auto entry = std::find_if(ready.begin(), ready.end(), [&](const pollfd& p) {
            return p.fd == running.transfer.fd;
        });
        bool over = false;
        bool complete = false;
        // A pipe that was never polled yet is tried at once: small data goes in one write.
        if (entry == ready.end() || entry->revents != 0) over = Push(running, complete);
        // now was taken before the pushes, so a job that just wrote has a later lastProgress and
        // cannot count as stalled.
        if (!over && now - running.transfer.lastProgress >= stall_) over = true;
        if (!over) {
            ++index;
            continue;
        }
        // The descriptor in a returned transfer is already closed, and the erase drops our hold on
        // its owner. Failed and stalled jobs are not returned. index stays put because the next
        // job moves into this place.
        close(running.transfer.fd);
        if (complete) completed.push_back(running.transfer);
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return completed;
}

}  // namespace tessaro

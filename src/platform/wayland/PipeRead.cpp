/*
 * Collects a pipe's content in one loop of poll and read, bounded by a deadline and a size limit.
 * Each way out of the loop leads to the one close.
 */
#include "platform/wayland/PipeRead.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tessaro {

ClipboardReadStatus ReadPipe(int fd, ReadDeadline deadline, std::size_t limit, TargetData& data,
                             std::chrono::milliseconds pieceWait) {
    using Clock = std::chrono::steady_clock;
    data = TargetData{};
    std::string bytes;
    char piece[64 * 1024];
    // Stays as it is when the time runs out or poll fails.
    ClipboardReadStatus status = ClipboardReadStatus::NoAnswer;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd readable{fd, POLLIN, 0};
        // The cast above drops fractions, so one millisecond is added: 1.5 ms left waits 2, not 1.
        // The cap of an hour keeps the value within int.
        const int ready = poll(
            &readable, 1, static_cast<int>(std::min<long long>(left.count() + 1, 60 * 60 * 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            // The program closed its end: everything it had is here (an error ends it too).
            status = got == 0 ? ClipboardReadStatus::Got : ClipboardReadStatus::Refused;
            break;
        }
        // Checked before appending, so bytes never outgrows limit. With a limit of 100 and 60
        // held, 40 more fit; 41 more report 101.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            data.offeredBytes = bytes.size() + static_cast<std::size_t>(got);
            status = ClipboardReadStatus::TooLarge;
            bytes.clear();
            break;
        }
        bytes.append(piece, static_cast<std::size_t>(got));
        // Only ever moves later: with 3 s left and a pieceWait of 1 s nothing changes, with 200 ms
        // left it becomes 1 s.
        deadline = std::max(deadline, Clock::now() + pieceWait);
    }
    close(fd);
    if (status == ClipboardReadStatus::Got) data.bytes = std::move(bytes);
    return status;
}

}  // namespace tessaro

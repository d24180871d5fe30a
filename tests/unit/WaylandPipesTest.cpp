// The pipes through which Wayland programs hand clipboard data over: reading one with the
// deadline rules, and serving several readers at once without waiting on any.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/DataControlProtocol.h"
#include "platform/wayland/PipeRead.h"
#include "platform/wayland/PipeTransfers.h"

namespace tessaro {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A write to a pipe whose reader went must fail, not end the test: the owner thread runs with
// the signal blocked, and the writing "program" here is a thread of the test.
const bool kWritesToClosedPipesFail = [] {
    signal(SIGPIPE, SIG_IGN);
    return true;
}();

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        read = ends[0];
        write = ends[1];
    }
};

// A program writing `pieces` with `pause` before each, then closing (or not).
std::thread Writer(int fd, std::vector<std::string> pieces, std::chrono::milliseconds pause,
                   bool closeAtEnd = true) {
    return std::thread([=] {
        for (const std::string& piece : pieces) {
            std::this_thread::sleep_for(pause);
            if (write(fd, piece.data(), piece.size()) < 0) break;
        }
        if (closeAtEnd) close(fd);
    });
}

TEST(PipeRead, ReadsWhatFlowsAndGivesUpOnSilenceOrSize) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::chrono::milliseconds pause;
        bool closes;
        std::size_t limit;
        ClipboardReadStatus status;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"all at once", {"hello"}, 0ms, true, 100, ClipboardReadStatus::Got, "hello"},
        {"nothing, then closed", {}, 0ms, true, 100, ClipboardReadStatus::Got, ""},
        // The first piece comes in time, the last ones after the deadline, each within the
        // wait for the next piece.
        {"still flowing past the deadline",
         {"a", "b", "c", "d"},
         80ms,
         true,
         100,
         ClipboardReadStatus::Got,
         "abcd"},
        {"never closes", {"part"}, 0ms, false, 100, ClipboardReadStatus::NoAnswer, ""},
        {"silent past the deadline", {"late"}, 150ms, true, 100, ClipboardReadStatus::NoAnswer, ""},
        {"larger than the limit",
         {"12345", "67890"},
         0ms,
         true,
         8,
         ClipboardReadStatus::TooLarge,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe pipe;
        std::thread writer = Writer(pipe.write, c.pieces, c.pause, c.closes);
        TargetData data;
        const ClipboardReadStatus status =
            ReadPipe(pipe.read, Clock::now() + 100ms, c.limit, data, 400ms);
        writer.join();
        if (!c.closes) close(pipe.write);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(data.bytes, c.bytes);
        if (c.status == ClipboardReadStatus::TooLarge) {
            EXPECT_GT(data.offeredBytes, c.limit);
        }
    }
}

// Reads everything from `fd` until its writer closes it.
std::string Drain(int fd) {
    std::string all;
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return all;
}

// Runs the transfers as the owner thread does until none is left.
std::vector<PipeTransfers::Transfer> ServeAll(PipeTransfers& transfers) {
    std::vector<PipeTransfers::Transfer> completed;
    const auto give = [&](const std::vector<PipeTransfers::Transfer>& more) {
        completed.insert(completed.end(), more.begin(), more.end());
    };
    give(transfers.Service({}));
    while (transfers.Running() > 0) {
        std::vector<pollfd> waits = transfers.Waits();
        poll(waits.data(), waits.size(), transfers.NextTimeoutMs());
        give(transfers.Service(waits));
    }
    return completed;
}

TEST(PipeTransfers, ServesSeveralReadersAtOnceAndReportsOnlyWholeTransfers) {
    // Larger than a pipe holds: it goes in many pieces, interleaved between the readers.
    auto big = std::make_shared<std::string>(3 << 20, 'x');
    PipeTransfers transfers(2s);
    Pipe first, second, quitter;
    transfers.Start(first.write, big, *big, 1, 7);
    transfers.Start(second.write, big, *big, 2, 8);
    transfers.Start(quitter.write, big, *big, 3, 9);
    // This reader takes a little and goes away: its transfer ends, not complete.
    close(quitter.read);
    std::string firstGot, secondGot;
    std::thread a([&] { firstGot = Drain(first.read); });
    std::thread b([&] { secondGot = Drain(second.read); });
    const auto completed = ServeAll(transfers);
    a.join();
    b.join();
    EXPECT_EQ(firstGot, *big);
    EXPECT_EQ(secondGot, *big);
    std::vector<std::uint64_t> tags;
    for (const auto& transfer : completed) tags.push_back(transfer.tag);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::uint64_t>{1, 2}));
}

TEST(PipeTransfers, AReaderThatTakesNothingIsLetGoAfterTheStall) {
    auto big = std::make_shared<std::string>(1 << 20, 'y');
    PipeTransfers transfers(300ms);
    Pipe stuck;
    transfers.Start(stuck.write, big, *big, 1, 0);
    const auto completed = ServeAll(transfers);
    EXPECT_TRUE(completed.empty());
    // The write end is closed: the reader sees the end of what it got.
    const std::string got = Drain(stuck.read);
    EXPECT_LT(got.size(), big->size());
}

TEST(DataControlChoice, TheStandardProtocolFirstTheWlrootsOneElseNone) {
    struct Case {
        std::vector<std::string> globals;
        const DataControlProtocol* chosen;
    };
    const std::vector<Case> cases = {
        {{"wl_seat", "zwlr_data_control_manager_v1", "ext_data_control_manager_v1"},
         &ExtDataControl()},
        {{"wl_seat", "zwlr_data_control_manager_v1"}, &WlrDataControl()},
        {{"wl_seat", "ext_data_control_manager_v1"}, &ExtDataControl()},
        {{"wl_seat", "wl_data_device_manager", "zwp_primary_selection_device_manager_v1"}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseDataControl(c.globals), c.chosen);
    EXPECT_STREQ(ExtDataControl().managerName, "ext_data_control_manager_v1");
    EXPECT_STREQ(WlrDataControl().managerName, "zwlr_data_control_manager_v1");
}

}  // namespace
}  // namespace tessaro

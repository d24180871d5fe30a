#pragma once

// Xlib's macros (Bool, Status) break Qt headers included after it: include this one last.
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tessaro::bench {

// Pings the main window from a thread and connection of its own; the longest wait for an answer
// (an unanswered ping counts for as long as it is outstanding) is the window's longest stall.
class Pinger {
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPingEvery = std::chrono::milliseconds(20);

  public:
    Pinger(const std::string& displayName, Window window) : window_(window) {
        display_ = XOpenDisplay(displayName.c_str());
        if (display_ == nullptr) return;
        protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(display_, "_NET_WM_PING", False);
        // The toolkit sends the answer to the root window for whoever watches its structure.
        XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
        thread_ = std::thread([this] { Run(); });
    }
    ~Pinger() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    double LongestStallMs() const { return longestMs_.load(); }
    int Answered() const { return answered_.load(); }

    // Waits until two more pings are answered, the second sent after this call, so the window
    // has handled everything that reached it before; `meanwhile()` runs between looks (an owner
    // answering its requests). False after `bound`.
    template <typename Meanwhile>
    bool WaitUntilCaughtUp(Clock::duration bound, Meanwhile meanwhile) const {
        const int before = Answered();
        const Clock::time_point until = Clock::now() + bound;
        while (Answered() < before + 2) {
            if (Clock::now() > until) return false;
            meanwhile();
        }
        return true;
    }
    bool WaitUntilCaughtUp(Clock::duration bound) const {
        return WaitUntilCaughtUp(bound, [] { std::this_thread::sleep_for(kPingEvery); });
    }

  private:
    void Run() {
        long serial = 0;
        while (!stop_) {
            ++serial;
            XEvent ping{};
            ping.xclient.type = ClientMessage;
            ping.xclient.window = window_;
            ping.xclient.message_type = protocols_;
            ping.xclient.format = 32;
            ping.xclient.data.l[0] = static_cast<long>(ping_);
            ping.xclient.data.l[1] = serial;
            ping.xclient.data.l[2] = static_cast<long>(window_);
            const Clock::time_point sent = Clock::now();
            XSendEvent(display_, window_, False, NoEventMask, &ping);
            XFlush(display_);
            bool answered = false;
            while (!answered && !stop_) {
                while (XPending(display_) > 0) {
                    XEvent event;
                    XNextEvent(display_, &event);
                    answered = answered || (event.type == ClientMessage &&
                                            event.xclient.message_type == protocols_ &&
                                            static_cast<Atom>(event.xclient.data.l[0]) == ping_ &&
                                            event.xclient.data.l[1] == serial);
                }
                Record(Clock::now() - sent);
                if (!answered) {
                    pollfd source{ConnectionNumber(display_), POLLIN, 0};
                    poll(&source, 1, 5);
                }
            }
            if (answered) ++answered_;
            std::this_thread::sleep_for(kPingEvery);
        }
    }
    void Record(Clock::duration waited) {
        const double ms = std::chrono::duration<double, std::milli>(waited).count();
        if (ms > longestMs_.load()) longestMs_ = ms;
    }

    Display* display_ = nullptr;
    Window window_;
    Atom protocols_ = 0;
    Atom ping_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longestMs_{0};
    std::atomic<int> answered_{0};
};

}  // namespace tessaro::bench

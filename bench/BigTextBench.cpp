// Figures for large copied texts, on its own Xvfb display: this process copies a text of the
// given size, handed over in 256 KiB pieces (INCR) as large copies are, and reports the time
// until the clip is committed, the window's longest stall meanwhile (a second connection sends
// _NET_WM_PING every 20 ms and times the answer, which the toolkit sends from the GUI thread),
// and the program's peak memory (VmHWM) before and after. A fresh program per size. The stall
// is watched until the window has answered again after the clip was stored (the text panel lays
// the text out after the commit), then half a second more. Prints figures only.
//
//   bench_big_text <path to tessaro> [--lines | --one-line | --one-word] [MiB ...] ...
//
// --lines (the default) copies text of short lines; --one-line copies one line of minified
// JSON, as people copy it from a browser's developer tools; --one-word one line of base64 with
// no blank to break it at. Each applies to the sizes after it. Without sizes: 16 and 64 MiB
// with lines, 1, 5 and 64 MiB as one line, 64 MiB as one word.
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchProgram.h"
#include "XvfbSession.h"

// Include Xlib, whose macros clash with Qt's headers: they come last.
#include "TextOwner.h"
#include "WindowPinger.h"

namespace {

using Clock = std::chrono::steady_clock;
// Upper limit of one piece: a text of 16 MiB goes out as 64 full pieces and a closing empty one.
constexpr std::size_t kPiece = 256 * 1024;

long PeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The value follows the label after blanks and before its unit; stol skips the former and
    // stops at the latter. Without such a line the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The length of the newest clip when it is the bench's text; -1 before it is stored.
long StoredLength(const tessaro::bench::BenchProgram& program) {
    return static_cast<long>(program.QueryNumber(
        "SELECT length(cText) FROM cTbl WHERE cKey = (SELECT max(cKey) FROM cTbl) AND "
        "instr(substr(cText, 1, 64), 'Big text bench') > 0"));
}

// Owns the CLIPBOARD with one text and hands it over in pieces to whoever asks.
class IncrementalOwner {
  public:
    IncrementalOwner(Display* display, std::string text)
        : display_(display), text_(std::move(text)) {
        utf8_ = XInternAtom(display, "UTF8_STRING", False);
        incr_ = XInternAtom(display, "INCR", False);
        // The window is never mapped; it exists to own the selection and to receive the requests
        // for it.
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window_, CurrentTime);
        XFlush(display);
    }
    // Destroying the window also gives up the selection. The sync makes the server do so before
    // the next size starts.
    ~IncrementalOwner() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }

    void ServeFor(std::chrono::milliseconds span) {
        const Clock::time_point until = Clock::now() + span;
        while (Clock::now() < until) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == SelectionRequest) Answer(event.xselectionrequest);
                // A requestor deletes the property once it has read it, which is the signal for
                // the next piece. Our own writes to the property arrive here as PropertyNewValue
                // and are passed over.
                if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
                    NextPiece(event.xproperty.window, event.xproperty.atom);
            }
            pollfd source{ConnectionNumber(display_), POLLIN, 0};
            // Waits at most 5 ms, so the deadline is noticed even when no event arrives.
            poll(&source, 1, 5);
        }
    }

  private:
    // One running handover, identified by requestor window and property together; `sent` is the
    // offset in bytes of the next piece.
    struct Transfer {
        Window requestor;
        Atom property;
        std::size_t sent;
    };

    void Answer(const XSelectionRequestEvent& request) {
        if (tessaro::bench::AnswerTargets(display_, request, utf8_)) return;
        const bool text = request.target == utf8_;
        if (text) {
            // The size is announced; the pieces follow each time the requestor takes one.
            const long size = static_cast<long>(text_.size());
            // Selected before the announcement is written and answered; otherwise the requestor
            // could delete the property before we listen, and the transfer would never move on.
            XSelectInput(display_, request.requestor, PropertyChangeMask);
            // Xlib expects items of format 32 as C longs, even where a long has 64 bits, hence the
            // type of the size.
            XChangeProperty(display_, request.requestor, request.property, incr_, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
            transfers_.push_back({request.requestor, request.property, 0});
        }
        tessaro::bench::SendAnswer(display_, request, text);
    }

    void NextPiece(Window requestor, Atom property) {
        for (auto transfer = transfers_.begin(); transfer != transfers_.end(); ++transfer) {
            if (transfer->requestor != requestor || transfer->property != property) continue;
            // A text of 600 KiB goes out as 256, 256, 88 and 0 KiB. The empty piece tells the
            // requestor that the text is complete, so the transfer is dropped only after that one.
            const std::size_t length = std::min(kPiece, text_.size() - transfer->sent);
            XChangeProperty(display_, requestor, property, utf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text_.data() + transfer->sent),
                            static_cast<int>(length));
            transfer->sent += length;
            if (length == 0) transfers_.erase(transfer);
            XFlush(display_);
            return;
        }
    }

    Display* display_;
    std::string text_;
    Atom utf8_ = 0;
    Atom incr_ = 0;
    Window window_ = 0;
    std::vector<Transfer> transfers_;
};

enum class Shape { Lines, OneLine, OneWord };

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Lines:
            return "lines";
        case Shape::OneLine:
            return "one line";
        case Shape::OneWord:
            return "one word";
    }
    return "";
}

std::string BigText(std::size_t bytes, Shape shape) {
    std::string text;
    if (shape == Shape::Lines) {
        text = "Big text bench\n";
        for (long line = 0; text.size() < bytes; ++line)
            text += "line " + std::to_string(line) + " of a large copied text, with some words\n";
    } else if (shape == Shape::OneWord) {
        // Base64, as a picture's data: address or a key is copied: nowhere to break a line.
        static const char kDigits[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        text = "Big text bench:";
        unsigned state = 1;
        while (text.size() < bytes) {
            state = state * 1103515245u + 12345u;
            text += kDigits[(state >> 16) % 64];
        }
    } else {
        text = "{\"source\":\"Big text bench\",\"items\":[";
        for (long item = 0; text.size() < bytes; ++item)
            text += "{\"id\":" + std::to_string(item) + ",\"name\":\"item " + std::to_string(item) +
                    "\",\"tags\":[\"copied\",\"minified\"],\"ok\":true},";
    }
    text.resize(bytes);
    return text;
}

void Measure(const std::string& tessaro, const std::string& displayName, Display* display,
             std::size_t mib, Shape shape) {
    tessaro::bench::BenchProgram program;
    if (!program.Start(tessaro, display)) {
        std::printf("%5zu MiB %-8s | the program did not show its window\n", mib, ShapeName(shape));
        return;
    }
    const long before = PeakKib(program.pid);
    const Window window = tessaro::bench::FindMainWindow(display);
    std::unique_ptr<tessaro::bench::Pinger> pinger;
    if (window != 0) pinger = std::make_unique<tessaro::bench::Pinger>(displayName, window);

    const std::string text = BigText(mib << 20, shape);
    const Clock::time_point copied = Clock::now();
    IncrementalOwner owner(display, text);
    long stored = -1;
    while (stored < 0 && Clock::now() - copied < std::chrono::seconds(120)) {
        owner.ServeFor(std::chrono::milliseconds(20));
        stored = StoredLength(program);
    }
    const double storedMs =
        std::chrono::duration<double, std::milli>(Clock::now() - copied).count();
    // The clip is shown after it is stored: a ping sent from now on must come back first.
    if (pinger)
        pinger->WaitUntilCaughtUp(std::chrono::seconds(300),
                                  [&owner] { owner.ServeFor(std::chrono::milliseconds(20)); });
    owner.ServeFor(std::chrono::milliseconds(500));
    const double stall = pinger ? pinger->LongestStallMs() : -1;
    pinger.reset();
    const long after = PeakKib(program.pid);
    program.Stop();
    std::printf(
        "%5zu MiB %-8s | %-8s %8.0f ms | %8.0f ms | %7.1f MiB -> %7.1f MiB (%.1fx the text)\n", mib,
        ShapeName(shape), stored == static_cast<long>(text.size()) ? "stored" : "NOT", storedMs,
        stall, before / 1024.0, after / 1024.0,
        (after - before) / 1024.0 / static_cast<double>(mib));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [MiB ...]\n", argv[0]);
        return 2;
    }
    XInitThreads();
    std::vector<std::pair<std::size_t, Shape>> sizes;
    Shape shape = Shape::Lines;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--lines")
            shape = Shape::Lines;
        else if (argument == "--one-line")
            shape = Shape::OneLine;
        else if (argument == "--one-word")
            shape = Shape::OneWord;
        else
            sizes.emplace_back(std::stoul(argument), shape);
    }
    if (sizes.empty())
        sizes = {{16, Shape::Lines},  {64, Shape::Lines},   {1, Shape::OneLine},
                 {5, Shape::OneLine}, {64, Shape::OneLine}, {64, Shape::OneWord}};

    std::string displayName;
    pid_t xvfb = -1;
    Display* display = tessaro::bench::OpenPrivateDisplay(displayName, xvfb);
    if (display == nullptr) return 1;
    std::printf(
        "Large texts handed over in 256 KiB pieces; a fresh program per size.\n"
        "size     shape    | clip        time to row | longest stall | peak memory before -> "
        "after\n");
    for (const auto& [mib, textShape] : sizes)
        Measure(argv[1], displayName, display, mib, textShape);
    tessaro::bench::ClosePrivateDisplay(display, xvfb);
    return 0;
}

// A clipboard owner for the tests: takes CLIPBOARD and serves the given targets from files.
//   clipboard_owner [--silent] [--incr BYTES] [--piece-delay MS] [--no-size] [--title TITLE]
//                   [--dialog TITLE] [--active]
//                   [--retake COUNT] [--clear-after COUNT] [--burst COUNT GAP_MS] TARGET=FILE...
// --silent   takes the clipboard and never answers a request
// --incr     hands over data larger than BYTES in pieces of BYTES (the INCR protocol)
// --piece-delay  waits MS before each piece, as a busy program does
// --no-size  announces an INCR transfer without its size (0), as some programs do
// --title    owns the clipboard through a child of a shown window with that title (UTF-8)
// --dialog   also shows a dialog of that window, titled through WM_NAME in Latin-1 only
// --active   has the window manager make the titled window the active one before taking the
//            clipboard, as a person's copy comes from the window they work in
// --retake   takes the clipboard again COUNT times, each time once its first target has been
//            handed over: the same content rewritten, paced by the reader
// --burst    takes the clipboard COUNT times, GAP_MS apart, each time through a new window, as
//            many quick copies do; copy N offers the files' data followed by " N", and every
//            window answers with its own copy. Prints "burst done" after the last one.
// --clear-after  once its first target has been handed over COUNT times, empties the clipboard
//            on purpose (sets no owner), prints "cleared" and ends
// Prints "owner <id> window <id> dialog <id>" once it owns the clipboard, then "served <target>"
// for each target it hands over ("ignored <target>" when silent); ends when another program
// takes the clipboard.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Offer {
    Atom target;
    std::string name;
    std::shared_ptr<const std::string> data;
};

struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    // Shared with the offer, not copied: copying a large text before the first answer would
    // make this program slower to answer than the one it stands in for.
    std::shared_ptr<const std::string> data;
    std::size_t sent;
};

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string ReadWholeFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string Latin1(const std::string& utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            text.push_back(static_cast<char>(((byte & 0x1F) << 6) | (utf8[++i] & 0x3F)));
        } else {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text;
}

Window ShownWindow(Display* display, const std::string& title, bool utf8Title) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 300, 200,
                                              0, 0, WhitePixel(display, 0));
    if (utf8Title) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
    } else {
        const std::string latin1 = Latin1(title);
        XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()),
                        static_cast<int>(latin1.size()));
    }
    XMapWindow(display, window);
    return window;
}

Window ActiveWindow(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) active = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    return active;
}

// Asks the window manager, as a pager would, to activate the window until it has done so; the
// first requests may come before it manages the window. False after five seconds.
bool MakeActive(Display* display, Window window) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ActiveWindow(display) != window) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;  // source: a pager
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XFlush(display);
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 50);
        while (XPending(display) > 0) {
            XEvent ignored;
            XNextEvent(display, &ignored);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool silent = false;
    bool active = false;
    int retakes = 0;
    int clearAfter = 0;
    int burst = 0;
    int burstGapMs = 0;
    std::size_t increment = 0;
    int pieceDelayMs = 0;
    bool announceSize = true;
    std::string title;
    std::string dialogTitle;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--silent") {
            silent = true;
        } else if (argument == "--active") {
            active = true;
        } else if (argument == "--retake" && i + 1 < argc) {
            retakes = std::stoi(argv[++i]);
        } else if (argument == "--burst" && i + 2 < argc) {
            burst = std::stoi(argv[++i]);
            burstGapMs = std::stoi(argv[++i]);
        } else if (argument == "--clear-after" && i + 1 < argc) {
            clearAfter = std::stoi(argv[++i]);
        } else if (argument == "--incr" && i + 1 < argc) {
            increment = std::stoul(argv[++i]);
        } else if (argument == "--piece-delay" && i + 1 < argc) {
            pieceDelayMs = std::stoi(argv[++i]);
        } else if (argument == "--no-size") {
            announceSize = false;
        } else if (argument == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (argument == "--dialog" && i + 1 < argc) {
            dialogTitle = argv[++i];
        } else if (argument.find('=') != std::string::npos) {
            const std::size_t equals = argument.find('=');
            files.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
        } else {
            std::fprintf(stderr, "clipboard_owner: unknown argument %s\n", argument.c_str());
            return 2;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetErrorHandler(&IgnoreErrors);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    std::vector<Offer> offers;
    for (const auto& [target, path] : files)
        offers.push_back(
            {XInternAtom(display, target.c_str(), False), target,
             std::make_shared<const std::string>(ReadWholeFile(path.c_str()))});

    Window shown = None;
    Window dialog = None;
    Window owner = None;
    if (!title.empty()) {
        shown = ShownWindow(display, title, true);
        owner =
            XCreateWindow(display, shown, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
        if (!dialogTitle.empty()) {
            dialog = ShownWindow(display, dialogTitle, false);
            XSetTransientForHint(display, dialog, shown);
        }
    } else {
        owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    }
    if (active && (shown == None || !MakeActive(display, shown))) return 1;
    XSetSelectionOwner(display, clipboard, owner, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != owner) return 1;
    std::printf("owner %lu window %lu dialog %lu\n", owner, shown, dialog);
    std::fflush(stdout);

    // The burst's windows in the order they took the clipboard; the first is `owner`.
    std::vector<Window> burstOwners{owner};
    auto nextClaim = std::chrono::steady_clock::now() + std::chrono::milliseconds(burstGapMs);
    const auto claimNext = [&] {
        burstOwners.push_back(
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0));
        owner = burstOwners.back();
        XSetSelectionOwner(display, clipboard, owner, CurrentTime);
        XFlush(display);
        if (static_cast<int>(burstOwners.size()) == burst) {
            // Whoever reads the line next asks the server after it has seen every claim.
            XSync(display, False);
            std::printf("burst done\n");
            std::fflush(stdout);
        }
    };

    std::vector<Transfer> transfers;
    for (;;) {
        while (static_cast<int>(burstOwners.size()) < burst && XPending(display) == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= nextClaim) {
                claimNext();
                nextClaim = now + std::chrono::milliseconds(burstGapMs);
                continue;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1,
                 static_cast<int>(
                     std::chrono::ceil<std::chrono::milliseconds>(nextClaim - now).count()));
        }
        XEvent event;
        XNextEvent(display, &event);
        // Each claim of the burst takes the clipboard from the window before: only losing it to
        // another program ends.
        if (event.type == SelectionClear && event.xselectionclear.window == owner) break;
        if (event.type == SelectionClear) continue;
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            for (auto transfer = transfers.begin(); transfer != transfers.end(); ++transfer) {
                if (transfer->requestor != event.xproperty.window ||
                    transfer->property != event.xproperty.atom)
                    continue;
                if (pieceDelayMs > 0) poll(nullptr, 0, pieceDelayMs);
                const std::size_t length =
                    std::min(increment, transfer->data->size() - transfer->sent);
                XChangeProperty(
                    display, transfer->requestor, transfer->property, transfer->type, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer->data->data() + transfer->sent),
                    static_cast<int>(length));
                transfer->sent += length;
                // The empty piece that ends the transfer has been written.
                if (length == 0) transfers.erase(transfer);
                XFlush(display);
                break;
            }
            continue;
        }
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        if (silent) {
            char* name = XGetAtomName(display, request.target);
            std::printf("ignored %s\n", name != nullptr ? name : "?");
            std::fflush(stdout);
            if (name != nullptr) XFree(name);
            continue;
        }
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        answer.property = None;
        if (request.target == targets) {
            std::vector<Atom> list{targets};
            for (const Offer& offer : offers) list.push_back(offer.target);
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
            answer.property = request.property;
        }
        for (const Offer& offer : offers) {
            if (offer.target != request.target) continue;
            const auto copy = std::find(burstOwners.begin(), burstOwners.end(), request.owner);
            const std::shared_ptr<const std::string> data =
                burst > 0 ? std::make_shared<const std::string>(
                                *offer.data + " " +
                                std::to_string(copy - burstOwners.begin() + 1))
                          : offer.data;
            if (increment > 0 && data->size() > increment) {
                const long size = announceSize ? static_cast<long>(data->size()) : 0;
                XSelectInput(display, request.requestor, PropertyChangeMask);
                XChangeProperty(display, request.requestor, request.property, incr, 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
                transfers.push_back({request.requestor, request.property, offer.target, data, 0});
            } else {
                XChangeProperty(display, request.requestor, request.property, offer.target, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data->data()),
                                static_cast<int>(data->size()));
            }
            answer.property = request.property;
            std::printf("served %s\n", offer.name.c_str());
            std::fflush(stdout);
        }
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&answer));
        XFlush(display);
        const bool firstTarget = !offers.empty() && request.target == offers.front().target;
        if (retakes > 0 && firstTarget) {
            --retakes;
            XSetSelectionOwner(display, clipboard, owner, CurrentTime);
            XFlush(display);
        }
        if (clearAfter > 0 && firstTarget && --clearAfter == 0) {
            XSetSelectionOwner(display, clipboard, None, CurrentTime);
            XSync(display, False);
            std::printf("cleared\n");
            std::fflush(stdout);
            break;
        }
    }
    XCloseDisplay(display);
    return 0;
}

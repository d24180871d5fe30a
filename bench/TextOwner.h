#pragma once

// Xlib's macros (Bool, Status) break Qt headers included after it: include this one last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <deque>
#include <map>
#include <set>
#include <string>

namespace tessaro::bench {

// Answers a request for the CLIPBOARD the way a program that copied `text` does: TARGETS lists
// TARGETS and UTF8_STRING, UTF8_STRING gives the text; anything else (or a null text) is
// refused.
inline void AnswerTextRequest(Display* display, const XSelectionRequestEvent& request,
                              const std::string* text) {
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.time = request.time;
    answer.property = None;
    if (request.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        answer.property = request.property;
    } else if (request.target == utf8 && text != nullptr) {
        XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text->data()),
                        static_cast<int>(text->size()));
        answer.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
    XFlush(display);
}

// The other programs that copy: each copy is a new owner window (a child of one unmapped window)
// with a text of its own; silent owners never answer. Only the last few windows exist at a time,
// as with programs that copy; requests routed to a window that is gone still arrive and are
// answered with its text.
class TextOwners {
  public:
    explicit TextOwners(Display* display) : display_(display) {
        clipboard_ = XInternAtom(display, "CLIPBOARD", False);
        parent_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
        XSync(display, False);
    }
    ~TextOwners() {
        XDestroyWindow(display_, parent_);
        XSync(display_, False);
    }
    TextOwners(const TextOwners&) = delete;
    TextOwners& operator=(const TextOwners&) = delete;

    void Copy(const std::string& text, bool silent = false) {
        const Window window = XCreateSimpleWindow(display_, parent_, 0, 0, 1, 1, 0, 0, 0);
        textOf_[window] = text;
        if (silent) silent_.insert(window);
        windows_.push_back(window);
        XSetSelectionOwner(display_, clipboard_, window, CurrentTime);
        if (windows_.size() > kWindowsKept) {
            XDestroyWindow(display_, windows_.front());
            windows_.pop_front();
        }
        XFlush(display_);
    }

    // Answers every request that has arrived.
    void AnswerPending() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != SelectionRequest) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            if (silent_.count(request.owner) != 0) continue;
            const auto text = textOf_.find(request.owner);
            AnswerTextRequest(display_, request, text == textOf_.end() ? nullptr : &text->second);
        }
    }

  private:
    static constexpr std::size_t kWindowsKept = 4;
    Display* display_;
    Atom clipboard_;
    Window parent_;
    std::deque<Window> windows_;
    std::map<Window, std::string> textOf_;
    std::set<Window> silent_;
};

}  // namespace tessaro::bench

#pragma once

// Xlib's macros (Bool, Status) break Qt headers included after it: include this one last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <deque>
#include <map>
#include <set>
#include <string>

namespace tessaro::bench {

// Tells the requestor its request is answered in the request's property, or refused.
inline void SendAnswer(Display* display, const XSelectionRequestEvent& request, bool answered) {
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.time = request.time;
    answer.property = answered ? request.property : None;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
    XFlush(display);
}

// Answers a TARGETS request with TARGETS and `type`; false for any other request.
inline bool AnswerTargets(Display* display, const XSelectionRequestEvent& request, Atom type) {
    const Atom targets = XInternAtom(display, "TARGETS", False);
    if (request.target != targets) return false;
    const Atom offered[] = {targets, type};
    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 2);
    SendAnswer(display, request, true);
    return true;
}

// Answers a request for the CLIPBOARD the way a program that copied `data` as `type` does:
// TARGETS lists TARGETS and `type`, `type` gives the data; anything else (or null data) is
// refused.
inline void AnswerRequest(Display* display, const XSelectionRequestEvent& request, Atom type,
                          const std::string* data) {
    if (AnswerTargets(display, request, type)) return;
    const bool given = request.target == type && data != nullptr;
    if (given)
        XChangeProperty(display, request.requestor, request.property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data->data()),
                        static_cast<int>(data->size()));
    SendAnswer(display, request, given);
}

inline void AnswerTextRequest(Display* display, const XSelectionRequestEvent& request,
                              const std::string* text) {
    AnswerRequest(display, request, XInternAtom(display, "UTF8_STRING", False), text);
}

// Hands every selection request that has arrived to `answer`.
template <typename Answer>
void ForEachPendingRequest(Display* display, Answer answer) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) answer(event.xselectionrequest);
    }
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
        ForEachPendingRequest(display_, [this](const XSelectionRequestEvent& request) {
            if (silent_.count(request.owner) != 0) return;
            const auto text = textOf_.find(request.owner);
            AnswerTextRequest(display_, request, text == textOf_.end() ? nullptr : &text->second);
        });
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

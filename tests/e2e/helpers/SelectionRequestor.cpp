#include "e2e/helpers/SelectionRequestor.h"

#include <QTest>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>

namespace tessaro::test {

SelectionRequestor::SelectionRequestor() {
    if (!connection_.IsOpen()) return;
    window_ = XCreateSimpleWindow(connection_.Handle(), connection_.Root(), 0, 0, 1, 1, 0, 0, 0);
    handlerId_ = connection_.AddEventHandler([this](const XEvent& event) {
        if (event.type == SelectionNotify && event.xselection.requestor == window_)
            answers_.push_back(event.xselection.property);
    });
}

SelectionRequestor::~SelectionRequestor() {
    connection_.RemoveEventHandler(handlerId_);
}

SelectionRequestor::Answer SelectionRequestor::Ask(const std::string& target, unsigned long time,
                                                   int waitMs) {
    Answer answer;
    if (!connection_.IsOpen()) return answer;
    const std::size_t before = answers_.size();
    XConvertSelection(connection_.Handle(), connection_.Atom("CLIPBOARD"), connection_.Atom(target),
                      connection_.Atom("TESSARO_PROBE"), window_, time);
    XFlush(connection_.Handle());
    // The owner answers from a thread of its own, quickly enough for the answer to be read with
    // the flush: the socket would not tell of it again.
    connection_.DispatchSoon();
    answer.answered = QTest::qWaitFor([&] { return answers_.size() > before; }, waitMs);
    if (!answer.answered || answers_.back() == None) return answer;
    X11Connection::Property property;
    if (connection_.ReadProperty(window_, answers_.back(), false, property))
        answer.property = property;
    return answer;
}

void SelectionRequestor::Vanish() {
    XDestroyWindow(connection_.Handle(), window_);
    XFlush(connection_.Handle());
}

}  // namespace tessaro::test

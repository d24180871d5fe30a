#include "actions/listpaste/ListPastePresses.h"

#include "actions/listpaste/ListPaste.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/Guards.h"

namespace tessaro {

ListPastePresses::ListPastePresses(App& app) : app_(app) {
    grace_.setSingleShot(true);
    grace_.setInterval(kGraceMs);
    QObject::connect(&grace_, &QTimer::timeout, &grace_, [this] {
        if (app_.state.listPasteOn == 1 && app_.state.pastePressesWaiting > 0) AnswerOldestPress();
    });
}

void ListPastePresses::Pressed() {
    if (ClipCount(app_) == 0 || CurrentClipIsPicture(app_)) {
        ShowActionFailed(app_);
        return;
    }
    // A press or paste left from a list paste that ended is gone with it; the timer may still
    // run.
    if (app_.state.pastePressesWaiting == 0) {
        pasting_.reset();
        grace_.start();
    }
    ++app_.state.pastePressesWaiting;
}

void ListPastePresses::Fetched(const ClipboardFetch& fetch) {
    AppState& state = app_.state;
    // Where no key press can be seen, the owner tells a paste itself: each one moves on once.
    if (fetch.pasteWithoutKey) {
        if (state.listPasteOn == 1) AdvanceListPaste(app_);
        return;
    }
    if (state.listPasteOn != 1) return;
    // What is on offer changes nothing hands.
    if (fetch.target != FetchedTarget::Text && fetch.target != FetchedTarget::RichText) return;
    // A paste's request can overtake the report of its key press.
    if (state.pastePressesWaiting == 0 && !fetch.pasteEnded) app_.platform.keys.ReportPending();
    // Without a press it is no paste (a clipboard manager keeping a copy).
    if (state.listPasteOn != 1 || state.pastePressesWaiting == 0) return;
    if (!fetch.pasteEnded) {
        // The press's paste has begun; it may take the text again before it is over.
        if (!pasting_) {
            pasting_ = fetch.requestor;
            grace_.stop();
        }
        return;
    }
    // The end of a paste that answers no press (a clipboard manager's copy before the press).
    if (pasting_ != fetch.requestor) return;
    AnswerOldestPress();
}

void ListPastePresses::AnswerOldestPress() {
    pasting_.reset();
    --app_.state.pastePressesWaiting;
    // The next press waits its full time from now: its paste comes after this one's.
    if (app_.state.pastePressesWaiting > 0)
        grace_.start();
    else
        grace_.stop();
    AdvanceListPaste(app_);
}

}  // namespace tessaro

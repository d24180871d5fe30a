#pragma once

#include <QTimer>
#include <optional>

#include "platform/ClipboardWriter.h"

namespace tessaro {

class App;

// The Ctrl+V presses of list paste, each answered by one move to the next line once its paste
// is over. On X11 a paste is a request that reaches the owner tens of milliseconds after the
// key press, and a program may read one paste in several requests (Chromium reads the text
// twice, some 20 ms apart, and pastes nothing when the clipboard changed in between): moving
// on at the press, or at the first text taken, would replace the clip before the program is
// done with it. The paste that starts with the first text taken after a press answers it, once
// the clipboard's owner says that program has finished. Presses that come faster than their
// pastes wait in order. On Wayland no press is seen: the clipboard's owner reports each paste,
// and that moves on.
class ListPastePresses {
  public:
    // How long the oldest press waits for its paste to begin before the list moves on anyway: a
    // program that fetches nothing, or a clipboard another program took, must not stop list
    // paste. A paste that has begun is never cut short.
    static constexpr int kGraceMs = 1000;

    explicit ListPastePresses(App& app);
    ListPastePresses(const ListPastePresses&) = delete;
    ListPastePresses& operator=(const ListPastePresses&) = delete;

    // Ctrl+V in any program while list paste runs.
    void Pressed();
    // Another program has taken something of our clipboard content.
    void Fetched(const ClipboardFetch& fetch);

  private:
    void AnswerOldestPress();

    App& app_;
    QTimer grace_;
    // The program whose paste answers the oldest press once it is over; none before its first
    // text is taken.
    std::optional<WindowId> pasting_;
};

}  // namespace tessaro

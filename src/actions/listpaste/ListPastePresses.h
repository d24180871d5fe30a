#pragma once

#include <QTimer>

#include "platform/ClipboardWriter.h"

namespace tessaro {

class App;

// The Ctrl+V presses of list paste, each answered by one move to the next line once its paste
// has taken the clip that was up for it. On X11 a paste is a request that reaches the owner
// tens of milliseconds after the key press: moving on at the press would replace the clip
// before the program has read it. Presses that come faster than their pastes wait in order.
// On Wayland no press is seen: the clipboard's owner reports each paste, and that moves on.
class ListPastePresses {
  public:
    // How long the oldest press waits for its paste before the list moves on anyway: a program
    // that fetches nothing, or a clipboard another program took, must not stop list paste.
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
    // The fetch that answered the last press: a paste that takes a second text target, asked
    // for with the same time, is the same paste.
    ClipboardFetch lastAnswer_;
};

}  // namespace tessaro

#pragma once

#include <QObject>

namespace tessaro {

// What the clip repository announces about its work on the window's connection. The program
// connects directly (same thread, at once), so each step is seen where it happens.
class RepositoryEvents : public QObject {
    Q_OBJECT
  signals:
    // A box about a database failure follows: a window minimised or hidden in the tray must be
    // seen first.
    void FailureBoxComing();
    void ActionFailed();
    // The active set starts loading: what the list and the viewer showed is gone.
    void SetLoadStarted();
    // The active set's entries are loaded.
    void SetLoaded();
    // An update failed in a way only closing and reopening the database mends; the repository
    // cannot do that itself.
    void RestartNeeded();
    // The program cannot go on.
    void ExitNeeded();
};

}  // namespace tessaro

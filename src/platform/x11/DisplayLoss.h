#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/x11/WakeUpEvent.h"

namespace tessaro {

// The X server going away under the program (the session that dies, the server stopped with
// the terminal it runs in) is an end of the session: `onLost` runs once on the main thread and
// ends the program there. Left alone, Xlib and Qt's platform plugin call exit(1) from whichever
// thread first finds its connection broken, while the other threads still run: the database
// stayed open with its log, the settings unsaved, and the fault report started a program that
// found no display either.
// Xlib's own connections survive the break (X11ErrorTrap) and tell of it from any thread; Qt's
// connection is Qt's own, and Qt complains of the break on the main thread just before it
// exits: that complaint, with Qt's connection found broken, ends the session at once.
class DisplayLoss : public QObject {
    Q_OBJECT
  public:
    explicit DisplayLoss(std::function<void()> onLost);
    ~DisplayLoss() override;
    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;

  private:
    static void OnQtMessage(QtMsgType type, const QMessageLogContext& context,
                            const QString& message);
    bool QtConnectionBroken() const;
    void Lost();

    std::function<void()> onLost_;
    std::atomic<bool> lost_{false};
    // Tells the main thread of a break found on another thread.
    WakeUpEvent wakeUp_;
    std::unique_ptr<QSocketNotifier> notifier_;
    void* qtConnection_ = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
};

}  // namespace tessaro

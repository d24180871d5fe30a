#include "platform/x11/DisplayLoss.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include "platform/x11/X11ErrorTrap.h"

namespace tessaro {
namespace {

// Qt's message handler is a plain function for the whole process: the one object that has
// installed it is found here, set and cleared only by its constructor and destructor.
std::atomic<DisplayLoss*> installedLoss{nullptr};

}  // namespace

DisplayLoss::DisplayLoss(std::function<void()> onLost) : onLost_(std::move(onLost)) {
    if (wakeUp_.IsOpen()) {
        notifier_ = std::make_unique<QSocketNotifier>(wakeUp_.Fd(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            wakeUp_.Drain();
            Lost();
        });
    }
    // Any thread: only the wake-up.
    SetConnectionLossHandler([this] { wakeUp_.Wake(); });
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        qtConnection_ = x11->connection();
        if (x11->display() != nullptr) SurviveConnectionLossOf(x11->display());
    }
    installedLoss.store(this);
    previousHandler_ = qInstallMessageHandler(&DisplayLoss::OnQtMessage);
}

DisplayLoss::~DisplayLoss() {
    qInstallMessageHandler(previousHandler_);
    installedLoss.store(nullptr);
    SetConnectionLossHandler(nullptr);
}

void DisplayLoss::OnQtMessage(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    DisplayLoss* self = installedLoss.load();
    // Qt hands back its own default handler when no other was installed.
    QtMessageHandler previous = self != nullptr ? self->previousHandler_ : nullptr;
    if (previous != nullptr) previous(type, context, message);
    // Qt's platform plugin says that its connection broke and then ends the process, on the main
    // thread; whatever else it says there while the connection is broken is ended on too.
    if (self != nullptr && type != QtDebugMsg && type != QtInfoMsg &&
        QThread::currentThread() == QCoreApplication::instance()->thread() &&
        self->QtConnectionBroken())
        self->Lost();
}

bool DisplayLoss::QtConnectionBroken() const {
    return qtConnection_ != nullptr &&
           xcb_connection_has_error(static_cast<xcb_connection_t*>(qtConnection_)) != 0;
}

void DisplayLoss::Lost() {
    if (lost_.exchange(true)) return;
    if (onLost_) onLost_();
}

}  // namespace tessaro

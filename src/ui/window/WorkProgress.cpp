#include "ui/window/WorkProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace tessaro {
namespace {

constexpr int kLookEveryMs = 50;
// Work that ends sooner than this shows no window at all.
constexpr int kShowAfterMs = 400;

}  // namespace

void WaitWithProgress(QWidget* parent, const QString& text, const std::atomic<int>& percent,
                      const std::atomic<bool>& done) {
    QProgressDialog dialog(text, QString(), 0, 100, parent);
    dialog.setObjectName(QStringLiteral("workProgress"));
    dialog.setWindowTitle(QStringLiteral("Tessaro"));
    // Titled like the message boxes; the role tells the desktop (and scripts driving it) that
    // this window only reports and takes no answer.
    dialog.setWindowRole(QStringLiteral("progress"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(kShowAfterMs);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        dialog.setValue(percent.load());
        if (done.load()) loop.quit();
    });
    look.start(kLookEveryMs);
    if (!done.load()) loop.exec();
}

}  // namespace tessaro

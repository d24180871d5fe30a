#pragma once

#include <QString>
#include <atomic>

class QWidget;

namespace tessaro {

// Shows a small window with `text` and a bar that follows `percent` until `done` is set by the
// thread doing the work. Meanwhile the window paints and events are handled, but the window is
// modal: no command can start under the work.
void WaitWithProgress(QWidget* parent, const QString& text, const std::atomic<int>& percent,
                      const std::atomic<bool>& done);

}  // namespace tessaro

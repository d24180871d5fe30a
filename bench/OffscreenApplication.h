#pragma once

#include <QApplication>
#include <cstdlib>

namespace tessaro::bench {

// The application of an in-process benchmark: the window on the offscreen platform, so the
// figures do not depend on a display.
class OffscreenApplication : public QApplication {
  public:
    OffscreenApplication(int& argc, char** argv) : QApplication(Offscreen(argc), argv) {}

  private:
    static int& Offscreen(int& argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// The number of runs the first argument asks for; `fallback` without one.
inline int RunsAsked(int argc, char** argv, int fallback) {
    return argc > 1 ? std::atoi(argv[1]) : fallback;
}

}  // namespace tessaro::bench

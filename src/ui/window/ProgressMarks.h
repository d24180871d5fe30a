#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <string>

namespace tessaro {

class App;

// "Working" (or another `label`) followed by one, two or three "> " in the status line while a
// long command goes through many lines: the marks advance every `linesPerMark` lines. The line is
// painted at most every few dozen milliseconds, since each paint waits for the display.
class ProgressMarks {
  public:
    ProgressMarks(App& app, int linesPerMark, const QColor& back, const QColor& fore,
                  std::string label = "Working");
    // One more line done.
    void Step();

  private:
    App& app_;
    int linesPerMark_;
    QColor back_;
    QColor fore_;
    std::string label_;
    QElapsedTimer sincePaint_;
};

}  // namespace tessaro

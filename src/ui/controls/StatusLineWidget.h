#pragma once

#include <QColor>
#include <QLabel>

namespace tessaro {

// The one-line status control below the button column: a centred text in its own colours.
class StatusLineWidget : public QLabel {
    Q_OBJECT
  public:
    explicit StatusLineWidget(QWidget* parent = nullptr);

    // Shows the text at once (painted before this returns, without handling any input).
    void ShowText(const QString& text, const QColor& back, const QColor& fore);
    // No text, default colours.
    void Clear();

    QColor BackColour() const { return palette().color(QPalette::Window); }
    QColor TextColour() const { return palette().color(QPalette::WindowText); }
    bool HasOwnColours() const { return autoFillBackground(); }
};

}  // namespace tessaro

#include "ui/controls/StatusLineWidget.h"

namespace tessaro {

StatusLineWidget::StatusLineWidget(QWidget* parent) : QLabel(parent) {
    // It shows the active set's name, which may look like markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void StatusLineWidget::ShowText(const QString& text, const QColor& back, const QColor& fore) {
    // The indicators refresh the same text many times in a row; painting it again would only
    // cost time (each repaint waits for the display), notably during a burst of captures.
    if (autoFillBackground() && text == this->text() && palette().color(QPalette::Window) == back &&
        palette().color(QPalette::WindowText) == fore)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, fore);
    setPalette(colours);
    setAutoFillBackground(true);
    setText(text);
    // Painted now: commands often show a text and go on working before the loop runs again.
    repaint();
}

void StatusLineWidget::Clear() {
    setText(QString());
    setAutoFillBackground(false);
    setPalette(QPalette());
    repaint();
}

}  // namespace tessaro

#include "ui/window/InputBoxPlace.h"

#include <algorithm>

#include "context/App.h"

namespace tessaro {
namespace {

// Right of the button column (its width and a margin), at the height of the second button
// group.
constexpr int kOffsetX = 112 + 20;
constexpr int kOffsetY = 302 - 40;

}  // namespace

void PlaceInputBox(App& app, TextQuestion& question, int width, int height) {
    Settings& settings = app.settings;
    if (const QWidget* window = app.mainWindow.get()) {
        // A minimised or maximised window has no position worth keeping.
        if (window->isVisible() && !window->isMinimized() && !window->isMaximized()) {
            settings.winPosX = window->frameGeometry().left();
            settings.winPosY = window->frameGeometry().top();
        }
    }
    question.promptWidth = std::max(width, 128);
    question.promptHeight = std::max(height, 20);
    question.x = settings.winPosX + kOffsetX;
    question.y = settings.winPosY + kOffsetY;
}

}  // namespace tessaro

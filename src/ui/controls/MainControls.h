#pragma once

#include <array>

#include "context/ButtonCaptions.h"
#include "ui/controls/ViewerTabs.h"

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QWidget;

namespace tessaro {

class App;
class ClipListModel;
class ClipListView;
class PictureButton;
class SetsList;
class StatusLineWidget;
class Tooltips;
class TrayIcon;

// Every control of the main window. The widgets belong to the window; this only points at them.
struct MainControls {
    QWidget* client = nullptr;
    PictureButton* helpButton = nullptr;
    QLineEdit* clipCounter = nullptr;
    QLabel* activeSetIndicator = nullptr;
    QLabel* targetIndicator = nullptr;
    QSplitter* splitter = nullptr;
    ClipListView* clipList = nullptr;
    ClipListModel* clipModel = nullptr;
    QTabWidget* viewerPanel = nullptr;
    QTextEdit* textEditor = nullptr;
    QLabel* pictureBox = nullptr;
    QTextBrowser* webView = nullptr;
    SetsList* setsList = nullptr;
    std::array<PictureButton*, kButtonCount> buttons{};
    StatusLineWidget* statusLine = nullptr;
    PictureButton* collectingButton = nullptr;
    QLabel* collectingIndicator = nullptr;
    TrayIcon* tray = nullptr;
    Tooltips* tooltips = nullptr;
    // The popup menus of right clicks on the clip list, the sets list, the picture box and the
    // text editor.
    QMenu* clipPopup = nullptr;
    QMenu* setsPopup = nullptr;
    QMenu* picturePopup = nullptr;
    QMenu* textPopup = nullptr;

    PictureButton* Button(ButtonId id) const { return buttons[static_cast<std::size_t>(id)]; }
};

// What the main window is to every part that draws into it: the holder of its controls. The
// window (ui/window) builds and lays them out; the parts find them with ControlsOf.
class ControlsHolder {
  public:
    virtual ~ControlsHolder() = default;
    virtual MainControls& Controls() = 0;
};

// The controls of the app's main window; null while there is no main window.
MainControls* ControlsOf(App& app);

}  // namespace tessaro

#include "ui/lists/SetsChoice.h"

#include "ui/controls/MainControls.h"
#include "ui/lists/SetsList.h"

namespace tessaro {

int SelectedSetLine(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? -1 : controls->setsList->SelectedLine();
}

std::string SetNameOfLine(App& app, int line) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? std::string() : controls->setsList->SetName(line);
}

std::string SelectedSetName(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? std::string() : controls->setsList->CurrentSetName();
}

}  // namespace tessaro

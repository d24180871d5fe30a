#pragma once

#include "ui/controls/MainControls.h"

class QWidget;

namespace tessaro {

class App;

// Creates the controls on the client area at their places, with their first contents.
MainControls CreateControls(QWidget* client, App& app);

}  // namespace tessaro

#pragma once

#include "context/App.h"

namespace tessaro {

// The links of a real program: what the capture and the clip repository announce is connected
// to the window's steps, numbered commands go through Dispatch and settings are saved by
// SaveAppSettings. Passed to App's constructor by main and by tests that run the whole program
// on fake platform services.
AppLinks MakeAppLinks(App& app);

}  // namespace tessaro

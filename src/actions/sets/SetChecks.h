#pragma once

#include <string>

namespace tessaro {

class App;

// The checks the set commands make before they use a set.

// 1 when the set can be opened; otherwise says so in a box and returns 0. The legacy import's
// pending set name plays no part: no import runs while a set command does.
int SetExists(App& app, const std::string& name);

// 1 when a line of the sets list is selected and its set exists; its name becomes the last
// picked set. Otherwise says why in a box and returns 0.
int CheckSelectedSet(App& app);

}  // namespace tessaro

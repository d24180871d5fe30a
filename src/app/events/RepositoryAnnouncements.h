#pragma once

namespace tessaro {

class App;

// Connects what the clip repository announces to the program's answer: the window before a
// failure box, the status line, the clip views of a set that loads, the database's restart and
// the exit routine.
void ConnectRepositoryAnnouncements(App& app);

}  // namespace tessaro

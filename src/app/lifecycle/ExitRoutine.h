#pragma once

namespace tessaro {

class App;

// Asks the program to end once the current event has been handled. The exit commands set
// `emptyTrashOnExit` or `compressOnExit` first.
void RequestQuit(App& app);

// The exit routine: saves the settings, removes the temporary files, gives up the single-instance
// guard, closes the main window, empties the trash and compresses the database when asked, then
// ends the process with exit code 0. With the test double of ProcessControl it returns.
void ExitProgram(App& app);

// The desktop session is ending (SIGTERM, log-off): end at once through the exit routine,
// without compressing.
void EndForSession(App& app);

}  // namespace tessaro

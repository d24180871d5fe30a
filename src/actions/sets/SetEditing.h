#pragma once

namespace tessaro {

class App;

// "Create New Set": asks for a name of 1 to 32 characters (again while it is longer) and adds
// the set at the top of the sets list. An empty answer or Cancel ends it quietly.
void CreateSet(App& app);

// "Delete a Set!": deletes the set selected in the sets list with all its clips, for good, once
// the user says Yes. The main set, the trash set and the active set are refused.
void DeleteSetCommand(App& app);

}  // namespace tessaro

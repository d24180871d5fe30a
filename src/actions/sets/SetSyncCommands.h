#pragma once

#include <string>

namespace tessaro {

class App;

// "Synchronise Set with Folder...": the selected set is kept in step with a folder the user
// chooses (typically inside a folder Syncthing replicates); the choice is saved at once. The
// trash set is refused with a box.
void SynchroniseSetWithFolder(App& app);
// "Stop Synchronising": the selected set's files stay in the folder, nothing more is written
// or read there.
void StopSynchronising(App& app);
// At start-up, once the database is open: every set the settings name follows its folder.
void FollowSynchronisedSets(App& app);
// Before a set is deleted here: the other devices keep their clips of it. Returns the folder it
// followed (empty: none), for ResumeSynchronisedSet when the deletion is refused.
std::string ForgetSynchronisedSet(App& app, const std::string& setName);
// The set follows `folder` again, as it did before ForgetSynchronisedSet.
void ResumeSynchronisedSet(App& app, const std::string& setName, const std::string& folder);

}  // namespace tessaro

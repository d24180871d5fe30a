#pragma once

#include <QString>
#include <string>

namespace tessaro {

class App;

// Clips from other devices were committed to `setName`: the sets list counts afresh, and when
// it is the active set the clip list is filled again, the clip chosen before staying chosen
// where it is still there.
void ShowArrivedClips(App& app, const std::string& setName);
// A file of a synchronised folder was left unapplied: a note in the status line.
void NoteSkippedFile(App& app, const QString& fileName, const QString& reason);

}  // namespace tessaro

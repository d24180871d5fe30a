#pragma once

namespace tessaro {

class App;

// Stores the edited text (`editedText`, `editedRtf`) of the clip `workKey` as that clip's new
// row under a new key, retires the old row and shows line `editLine` again.
void FinishReplace(App& app);

}  // namespace tessaro

#pragma once

namespace tessaro {

class App;

// "Save Active Stack contents as a plain text file...": the heading, then every clip of the
// list, newest first, under a block naming its set and position, written as UTF-8 to the file
// the user chose (by default in the documents folder's "Tessaro" folder).
void ExportActiveSet(App& app);

}  // namespace tessaro

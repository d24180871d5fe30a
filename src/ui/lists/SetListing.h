#pragma once

namespace tessaro {

class App;

// Fills the sets list from the database: the most recently added set on the first line, each
// with the number of its clips. Run at start-up and whenever a set is added.
void ListSets(App& app);

}  // namespace tessaro

#pragma once

namespace tessaro {

class App;

// A box, a requester or the options window waits for the user, long work runs behind a
// progress window or on many rows in the library, or the program is ending: anything that
// changes the lists now would act behind their back.
bool WindowBusy(const App& app);

}  // namespace tessaro

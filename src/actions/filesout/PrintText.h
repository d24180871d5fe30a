#pragma once

#include <string>

namespace tessaro {

class App;

// "Print Item Text...": the text panel's text to the default printer of the system's print
// service. "Printed" when the service took the job; otherwise the "Print Error " box says why.
void PrintCurrentText(App& app);

// Writes the text panel's plain text (UTF-8) to a new file in the print folder and sets `path`
// to it; 1 when written. An empty panel shows "No File", a failed write "Not Printed"; both 0.
int WritePrintFile(App& app, std::string& path);

}  // namespace tessaro

#pragma once

#include <string>

namespace tessaro {

enum class DialogAnswer { Ok, Yes, No, Cancel };

// Every box and requester the user sees. Titles and texts are shown exactly as given;
// "\r\n" and "\n" both break lines.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A box with an OK button.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
    // Returns Yes or No.
    virtual DialogAnswer AskYesNo(const std::string& title, const std::string& text) = 0;
    // Returns Yes, No or Cancel.
    virtual DialogAnswer AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    // An open-file requester. `filter` is "Description|pattern" (e.g. "Library files (*.db)|*.db").
    // With `allowNewFile` the user may type the name of a file that does not exist yet.
    // Returns the chosen path, or an empty text when cancelled.
    virtual std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                         const std::string& startPath, bool allowNewFile) = 0;
};

}  // namespace tessaro

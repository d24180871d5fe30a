#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

enum class DialogAnswer { Ok, Yes, No, Cancel };

// The small input box: a prompt above one text field.
struct TextQuestion {
    std::string title;
    std::string prompt;
    std::string defaultText;
    int limit = 0;  // the most characters the field takes; 0 for no limit
};

// A colour as the colour chooser shows it.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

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
    // The field's text when confirmed; the default text when cancelled or closed.
    virtual std::string AskText(const TextQuestion& question) = 0;
    // An open-file requester. `filter` is "Description|pattern" (e.g. "Library files (*.db)|*.db").
    // With `allowNewFile` the user may type the name of a file that does not exist yet.
    // Returns the chosen path, or an empty text when cancelled.
    virtual std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                         const std::string& startPath, bool allowNewFile) = 0;
    // An open-file requester that lists folders and the programs the user may run (executable
    // files: Linux programs carry no ".exe"). Returns the chosen path, or empty when cancelled.
    virtual std::string ChooseProgram(const std::string& title, const std::string& startPath) = 0;
    // The colour chooser, starting at `initial`, with `customColours` offered beside the basic
    // ones. Returns the chosen colour, or nothing when cancelled.
    virtual std::optional<Rgb> ChooseColour(const Rgb& initial,
                                            const std::vector<Rgb>& customColours) = 0;
};

}  // namespace tessaro

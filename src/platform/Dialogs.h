#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

enum class DialogAnswer { Ok, Yes, No, Cancel };

// The small input box: a prompt above one text field, with OK and Cancel.
struct TextQuestion {
    std::string title;
    std::string prompt;
    std::string defaultText;
    int limit = 0;  // the most characters the field takes; 0 for no limit
    // A third button, "Open URL", that confirms like OK and says so in the answer.
    bool offerOpenUrl = false;
    // Where the box goes and how large its prompt is; a width of 0 leaves both to the desktop.
    int x = 0;
    int y = 0;
    int promptWidth = 0;
    int promptHeight = 0;
};

// What the save-file requester returns: the path typed or picked (empty when cancelled) and which
// entry of the filter was chosen, counted from 0.
struct SaveFileChoice {
    std::string path;
    int filterIndex = 0;
};

struct TextAnswer {
    std::string text;
    bool openUrlPressed = false;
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
    // The same box with the information icon.
    virtual void ShowInformation(const std::string& title, const std::string& text) {
        ShowMessage(title, text);
    }
    // Returns Yes or No.
    virtual DialogAnswer AskYesNo(const std::string& title, const std::string& text) = 0;
    // Returns Yes, No or Cancel.
    virtual DialogAnswer AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    // The field's text when confirmed (OK, Return or "Open URL"); the default text when
    // cancelled or closed.
    virtual TextAnswer AskText(const TextQuestion& question) = 0;
    // An open-file requester. `filter` is "Description|pattern" (e.g. "Library files (*.db)|*.db").
    // With `allowNewFile` the user may type the name of a file that does not exist yet.
    // Returns the chosen path, or an empty text when cancelled.
    virtual std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                         const std::string& startPath, bool allowNewFile) = 0;
    // An open-file requester in which several existing files may be chosen. Returns them in the
    // order the requester gives them; none when cancelled.
    virtual std::vector<std::string> ChooseFilesToOpen(const std::string& title,
                                                       const std::string& filter,
                                                       const std::string& startPath) = 0;
    // An open-file requester that lists folders and the programs the user may run (executable
    // files: Linux programs carry no ".exe"). Returns the chosen path, or empty when cancelled.
    virtual std::string ChooseProgram(const std::string& title, const std::string& startPath) = 0;
    // A folder requester, the desktop's own where it offers one, starting in `startPath`.
    // Returns the chosen folder, or an empty text when cancelled.
    virtual std::string ChooseFolder(const std::string& title, const std::string& startPath) = 0;
    // The colour chooser, starting at `initial`, with `customColours` offered beside the basic
    // ones. Returns the chosen colour, or nothing when cancelled.
    virtual std::optional<Rgb> ChooseColour(const Rgb& initial,
                                            const std::vector<Rgb>& customColours) = 0;
    // A save-file requester. `filter` holds one or more "Description|pattern" pairs joined by
    // "|". `defaultPath` names the folder to start in and the name to offer; a name with a "*"
    // in it only says which files to list. It never asks about replacing a file itself.
    virtual SaveFileChoice ChooseFileToSave(const std::string& title, const std::string& filter,
                                            const std::string& defaultPath) = 0;
};

}  // namespace tessaro

#include "app/events/RemoteRequests.h"

#include "actions/clips/AddTextClip.h"
#include "app/events/ClipListClicks.h"
#include "app/events/ClipListReply.h"
#include "app/events/ShortcutKeys.h"
#include "context/App.h"
#include "library/NewestClips.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/window/WindowBusy.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

constexpr char kCommandLineSource[] = "Tessaro command line";

// A reply of one line; nothing to print for an empty one.
RemoteFrame Done(std::string text) {
    if (!text.empty()) text += '\n';
    return {kReplyOk, std::move(text)};
}

RemoteFrame Refused(std::string why) {
    return {kReplyRefused, std::move(why)};
}

// What a plain second start gets: the window restored (from minimised or the tray) in front.
void ShowWindowForLaterCopy(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    window->showNormal();
    BringWindowToFront(window);
}

RemoteFrame ToggleCollecting(App& app) {
    RunCommand(app, Command::ToggleCollecting);
    return Done(app.state.collecting == 1 ? "Collecting is on" : "Collecting is off");
}

RemoteFrame ListClips(App& app, const std::string& argument) {
    const std::size_t blank = argument.find(' ');
    const std::string count = argument.substr(0, blank);
    const bool json = blank != std::string::npos && argument.substr(blank + 1) == "json";
    int wanted = 0;
    try {
        wanted = std::stoi(count);
    } catch (const std::exception&) {
    }
    if (wanted < 1) return Refused("The number of clips to list must be 1 or more.");
    const auto clips = NewestClipsOfSet(app.state.database, app.state.activeSet, wanted);
    if (!clips) return Refused("The clips could not be read from the database.");
    const LineWidths widths{app.state.lineWidthBase, app.state.lineWidthMax};
    std::string listing = json ? ClipListJson(*clips, widths) : ClipListLines(*clips, widths);
    if (listing.size() > kLargestRemotePayload)
        return Refused("The list is larger than 64 MB; ask for fewer clips.");
    return {kReplyOk, std::move(listing)};
}

// The line of the clip list showing the clip `key`; -1 when none does.
int LineOfKey(App& app, const std::string& key) {
    const std::vector<ClipListEntry>& entries = app.clips.entries;
    for (std::size_t entry = 0; entry < entries.size(); ++entry)
        if (entries[entry].View(ClipListEntry::kKey) == key)
            return ClipLineOfEntry(app, static_cast<int>(entry));
    return -1;
}

RemoteFrame CopyClip(App& app, const std::string& key) {
    if (app.mainWindow == nullptr) return Refused("Tessaro has no clip list open.");
    const int line = LineOfKey(app, key);
    if (line < 0) {
        const std::string set = SetOfClip(app.state.database, key);
        if (set.empty()) return Refused("No clip with key " + key);
        return Refused("The clip " + key + " is not in the active set (it is in the set " + set +
                       ").");
    }
    SelectOnlyClipLine(app, line);
    CopyCurrentLineToTop(app);
    return Done("Clip " + key + " is on the clipboard");
}

// The calls that stand for the Ctrl+Alt shortcuts, for desktops that give no global keys.
struct ShortcutCall {
    const char* word;
    MonitoredKey key;
    const char* keyName;
};
constexpr ShortcutCall kShortcutCalls[] = {
    {"list-paste", MonitoredKey::V, "Ctrl+Alt+V"},
    {"top-list", MonitoredKey::T, "Ctrl+Alt+T"},
    {"reverse-case", MonitoredKey::R, "Ctrl+Alt+R"},
};

const ShortcutCall* ShortcutCallOf(const std::string& word) {
    for (const ShortcutCall& call : kShortcutCalls)
        if (word == call.word) return &call;
    return nullptr;
}

// What the key does, through the same code; a key its option leaves unused is refused, so the
// caller learns why nothing happened.
RemoteFrame PressShortcut(App& app, const ShortcutCall& call) {
    if (!RunCtrlAltShortcut(app, call.key))
        return Refused(std::string(call.keyName) + " is not enabled in Tessaro Options.");
    if (call.key == MonitoredKey::R) return Done({});
    return Done(app.state.listPasteOn == 1 ? "List paste is on" : "List paste is off");
}

RemoteFrame AddClip(App& app, std::string text) {
    // A larger text never gets here: the request's frame is refused first.
    if (text.empty()) return Refused("Nothing to add: the text is empty.");
    const std::string key = AddTextClip(app, std::move(text), kCommandLineSource);
    ResetStatusValues(app);
    if (key.empty())
        return Refused(
            "The text was not stored: it repeats the clip stored just before, or the "
            "database refused it.");
    return Done("Stored as clip " + key);
}

}  // namespace

RemoteFrame AnswerRemoteRequest(App& app, const RemoteFrame& request) {
    if (request.word == "show") {
        // As a plain second start does, also while a box waits: the user then sees it.
        ShowWindowForLaterCopy(app);
        return Done({});
    }
    const ShortcutCall* shortcut = ShortcutCallOf(request.word);
    if (shortcut == nullptr && request.word != "toggle-collecting" && request.word != "list" &&
        request.word != "copy" && request.word != "add")
        return Refused("Tessaro does not know the command '" + request.word + "'.");
    if (WindowBusy(app)) return Refused("Tessaro is busy");
    if (shortcut != nullptr) return PressShortcut(app, *shortcut);
    if (request.word == "toggle-collecting") return ToggleCollecting(app);
    if (request.word == "list") return ListClips(app, request.payload);
    if (request.word == "copy") return CopyClip(app, request.payload);
    return AddClip(app, request.payload);
}

void AnswerLaterCopies(App& app) {
    SingleInstance& instance = app.platform.singleInstance;
    instance.SetActivationHandler([&app] { ShowWindowForLaterCopy(app); });
    instance.SetRequestHandler(
        [&app](const RemoteFrame& request) { return AnswerRemoteRequest(app, request); });
}

}  // namespace tessaro

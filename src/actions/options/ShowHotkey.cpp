/*
 * Keeps three things in step for the show-window hotkey: the desktop's registration, the entry in
 * `hotkeyTable` and the `showWin` setting, where 0 means no hotkey. A change releases the old key,
 * tries the new one, registers it for good and only then fills the entry.
 */
#include "actions/options/ShowHotkey.h"

#include <QLabel>

#include "context/App.h"
#include "platform/HotkeyCode.h"
#include "ui/options/HotkeyField.h"
#include "ui/options/OptionsWindow.h"

namespace tessaro {

int TestHotkey(App& app, int id, long long code) {
    Hotkeys& hotkeys = app.platform.hotkeys;
    Dialogs& dialogs = app.platform.dialogs;
    if (!hotkeys.Register(id, code)) {
        dialogs.ShowMessage("Error", "Unable to register HotKey");
        return 0;
    }
    const HotkeyTable& table = app.state.hotkeyTable;
    // The trial registration has succeeded by now, so this refusal must give it back before
    // returning.
    if (table[0].id == id || table[1].id == id) {
        hotkeys.Unregister(id);
        dialogs.ShowMessage("Tessaro", "That HotKey is already in use. Please select another.");
        return 0;
    }
    if (!hotkeys.Unregister(id)) {
        // The desktop gives no error number for a key it will not give back.
        dialogs.ShowMessage("", "UNregister failed 0");
        return 0;
    }
    return 1;
}

int RegisterShowHotkey(App& app, int id, long long code) {
    // Failure is reported as 0, so an `id` of 0 could not be told from it.
    return app.platform.hotkeys.Register(id, code) ? id : 0;
}

int UnregisterHotkeyEntry(App& app, int entry) {
    HotkeyEntry& held = app.state.hotkeyTable[static_cast<std::size_t>(entry)];
    if (!app.platform.hotkeys.Unregister(held.id)) return 0;
    // Emptied only after the release, which needs the old `id`; TestHotkey would otherwise still
    // find that `id` in the table.
    held = HotkeyEntry{};
    return entry;
}

void RegisterShowHotkeyAtStartup(App& app) {
    // A reference, so setting it to 0 below changes the setting itself.
    long long& showWin = app.settings.showWin;
    if (showWin == 0) return;
    if (RegisterShowHotkey(app, kShowWindowHotkey, showWin) == kShowWindowHotkey)
        app.state.hotkeyTable[kShowWindowHotkey] = HotkeyEntry{showWin, "", kShowWindowHotkey};
    else
        showWin = 0;
}

void ChangeShowHotkey(App& app, OptionsWindow& window, long long fieldCode) {
    long long& showWin = app.settings.showWin;
    // Must come before TestHotkey, which refuses an `id` that one of the first two table entries
    // still holds.
    if (showWin != 0) UnregisterHotkeyEntry(app, kShowWindowHotkey);
    showWin = fieldCode;
    if (showWin == 0) {
        window.HotkeyText()->setText(QStringLiteral("None "));
        return;
    }
    if (TestHotkey(app, kShowWindowHotkey, showWin) == 0) {
        app.platform.dialogs.ShowMessage("", "checkHotKey FAILED 1");
        showWin = 0;
        return;
    }
    // The test left nothing registered, so the key is registered anew here, and this attempt can
    // still fail.
    if (RegisterShowHotkey(app, kShowWindowHotkey, showWin) == kShowWindowHotkey) {
        const std::string description = HotkeyText(window.Hotkey()->Code());
        app.state.hotkeyTable[kShowWindowHotkey] =
            HotkeyEntry{showWin, description, kShowWindowHotkey};
        window.HotkeyText()->setText(QString::fromStdString(description));
    } else {
        app.platform.dialogs.ShowMessage("Tessaro", "Unable to set that hotkey. ");
        window.Hotkey()->SetCode(0);
        showWin = 0;
    }
}

}  // namespace tessaro

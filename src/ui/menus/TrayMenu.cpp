/*
 * Empties the tray icon's popup menu and fills it again from the collecting state and the first
 * lines of the clip list, so it has to run again after either of them changes.
 */
#include "ui/menus/TrayMenu.h"

#include <QMenu>

#include "base/TextCut.h"
#include "context/App.h"
#include "context/Command.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/menus/MenuActions.h"
#include "ui/menus/TrayIcon.h"

namespace tessaro {
namespace {

// The menu names at most eight clips, each by the start of its line.
constexpr int kLastClipLine = 7;
constexpr std::size_t kClipTitleLength = 35;

}  // namespace

void RebuildTrayMenu(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QMenu& menu = *controls->tray->Menu();
    ClearMenu(menu);
    AddCommand(app, menu, QStringLiteral("Show Tessaro Window"), Command::ShowWindow);
    AddCommand(app, menu, QStringLiteral("Exit Tessaro"), Command::ExitFromTray);
    menu.addSeparator();
    AddCommand(app, menu,
               app.state.collecting == 1 ? QStringLiteral("Turn off clip collecting")
                                         : QStringLiteral("Turn on clip collecting"),
               Command::ToggleCollecting);
    menu.addSeparator();
    const ClipListModel& lines = *controls->clipModel;
    for (int line = 0; line <= kLastClipLine && line < lines.LineCount(); ++line) {
        const std::string title = FirstCharacters(lines.LineText(line, 0), kClipTitleLength);
        if (title.empty()) continue;
        AddCommand(app, menu, QString::fromStdString(title),
                   static_cast<Command>(static_cast<int>(Command::TrayClip0) + line));
    }
}

}  // namespace tessaro

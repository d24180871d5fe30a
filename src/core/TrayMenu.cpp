#include "core/TrayMenu.h"

#include <QMenu>

#include "core/App.h"
#include "core/ClipListModel.h"
#include "core/Command.h"
#include "core/Dispatch.h"
#include "core/MainControls.h"
#include "core/TrayIcon.h"
#include "store/TextCut.h"

namespace tessaro {
namespace {

void AddCommand(App& app, QMenu& menu, const QString& text, Command command) {
    QAction* action = menu.addAction(text);
    action->setData(static_cast<int>(command));
    QObject::connect(action, &QAction::triggered, &menu,
                     [&app, command] { Dispatch(app, command); });
}

}  // namespace

void RebuildTrayMenu(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QMenu* menu = controls->tray->Menu();
    menu->clear();
    AddCommand(app, *menu, QStringLiteral("Show Tessaro Window"), Command::ShowWindow);
    AddCommand(app, *menu, QStringLiteral("Exit Tessaro"), Command::ExitFromTray);
    menu->addSeparator();
    AddCommand(app, *menu,
               app.state.collecting == 1 ? QStringLiteral("Turn off clip collecting")
                                         : QStringLiteral("Turn on clip collecting"),
               Command::ToggleCollecting);
    menu->addSeparator();
    // With more than six clips the menu lists eight (lines 0 to 7), else one per clip.
    const int lines = controls->clipModel->LineCount();
    const int last = lines > 6 ? 7 : lines;
    for (int line = 0; line <= last && line < lines; ++line) {
        const std::string title = FirstCharacters(controls->clipModel->LineText(line, 0), 35);
        if (title.empty()) continue;
        AddCommand(app, *menu, QString::fromStdString(title),
                   static_cast<Command>(static_cast<int>(Command::TrayClip0) + line));
    }
}

}  // namespace tessaro

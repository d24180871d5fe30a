/*
 * Creates menu items bound to commands and empties menus for rebuilding. The handler keeps a
 * reference to the App, which must outlive the menu.
 */
#include "ui/menus/MenuActions.h"

#include <QMenu>

#include "context/App.h"

namespace tessaro {

QAction* AddCommand(App& app, QMenu& menu, const QString& text, Command command) {
    QAction* action = menu.addAction(text);
    const int number = static_cast<int>(command);
    action->setData(number);
    action->setObjectName(QStringLiteral("command%1").arg(number));
    QObject::connect(action, &QAction::triggered, &menu,
                     [&app, command] { RunCommand(app, command); });
    return action;
}

void ClearMenu(QMenu& menu) {
    const QList<QAction*> items = menu.actions();
    for (QAction* item : items) {
        menu.removeAction(item);
        // A submenu's action belongs to the submenu, so it is taken out but not deleted.
        if (item->parent() == &menu) item->deleteLater();
    }
}

}  // namespace tessaro

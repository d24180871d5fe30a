#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"

namespace tessaro::test {

// A started Tessaro with ways to read its menus as text and to click into its lists.
class MenuFixture : public MainWindowFixture {
  protected:
    QMenuBar& Bar() { return *static_cast<QMainWindow&>(*app().mainWindow).menuBar(); }

    // One entry per item: "<number> <text>", "—" for a separator, "> <title>" for a submenu.
    static std::vector<std::string> Items(const QMenu& menu) {
        std::vector<std::string> items;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                items.push_back("—");
            else if (action->menu() != nullptr)
                items.push_back("> " + action->text().toStdString());
            else
                items.push_back(std::to_string(action->data().toInt()) + " " +
                                action->text().toStdString());
        }
        return items;
    }
    static std::vector<int> Numbers(const QMenu& menu) {
        std::vector<int> numbers;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator()) numbers.push_back(action->data().toInt());
        return numbers;
    }

    // Every menu of the bar and every submenu by its title, with its items.
    std::map<std::string, std::vector<std::string>> MenuBarContents() {
        std::map<std::string, std::vector<std::string>> contents;
        std::vector<const QMenu*> pending;
        for (const QAction* action : Bar().actions())
            if (action->menu() != nullptr) pending.push_back(action->menu());
        while (!pending.empty()) {
            const QMenu* menu = pending.back();
            pending.pop_back();
            contents[menu->title().toStdString()] = Items(*menu);
            for (const QAction* action : menu->actions())
                if (action->menu() != nullptr) pending.push_back(action->menu());
        }
        return contents;
    }
    std::vector<std::string> MenuTitles() {
        std::vector<std::string> titles;
        for (const QAction* action : Bar().actions())
            titles.push_back(action->text().toStdString());
        return titles;
    }

    // The menu bar's item with this command number; null when it is not offered.
    QAction* BarItem(int number) {
        return Bar().findChild<QAction*>(QStringLiteral("command%1").arg(number));
    }
    static QAction* ItemOf(const QMenu& menu, int number) {
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->data().toInt() == number) return action;
        return nullptr;
    }

    ClipListView& List() { return *controls().clipList; }
    void SelectOnly(int line) {
        List().ClearLineSelection();
        List().SelectLine(line);
    }
    QPoint LineCentre(int line) {
        return List().visualRect(List().model()->index(line, 0)).center();
    }

    // A right click as the windowing system reports it: a context-menu event at a viewport point.
    static void RightClick(QAbstractScrollArea& area, const QPoint& at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, area.viewport()->mapToGlobal(at));
        QApplication::sendEvent(area.viewport(), &event);
    }

    // Menus on screen, so a test can see which popup opened and close it again.
    static std::vector<QMenu*> VisibleMenus() {
        std::vector<QMenu*> menus;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible())
                menus.push_back(menu);
        return menus;
    }
    static void CloseMenus() {
        for (QMenu* menu : VisibleMenus()) menu->hide();
    }

    std::string Status() { return controls().statusLine->text().toStdString(); }
    std::string LineTitle(int line) {
        const std::string text = controls().clipModel->LineText(line, 0);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::vector<std::string> LineTitles() {
        std::vector<std::string> titles;
        for (int line = 0; line < controls().clipModel->LineCount(); ++line)
            titles.push_back(LineTitle(line));
        return titles;
    }
    // The text of the last clipboard write; empty when there was none.
    std::string LastClipboardText() {
        const auto& writes = home.clipboard.writes;
        return writes.empty() || !writes.back().text ? std::string() : *writes.back().text;
    }
};

}  // namespace tessaro::test

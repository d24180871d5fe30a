#include "ui/menus/MenuBar.h"

#include <QMainWindow>
#include <QMenuBar>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/menus/MenuActions.h"
#include "ui/menus/Popups.h"

namespace tessaro {
namespace {

struct Item {
    Command command;  // kSeparator for a separator
    const char* text;
};

// Stands for a separator in the item tables.
constexpr auto kSeparator = static_cast<Command>(0);

// Adds the items in table order. A separator's text is never read, so the tables leave it empty.
void AddItems(App& app, QMenu& menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        if (item.command == kSeparator)
            menu.addSeparator();
        else
            AddCommand(app, menu, QString::fromUtf8(item.text), item.command);
    }
}

QMenu* AddMenu(QMenuBar& bar, const char* title, const char* name) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(title));
    // The object name gives the menu an identity that does not depend on its visible title.
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* AddSubmenu(QMenu& parent, const char* title, const char* name) {
    QMenu* menu = parent.addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void AddFileMenu(App& app, QMenuBar& bar) {
    QMenu& file = *AddMenu(bar, "File", "fileMenu");
    AddItems(app, file,
             {{Command::CreateNewSet, "Create New Set..."},
              {Command::ChangeActiveSet, "Change Active Set..."},
              {kSeparator, ""},
              {Command::OpenTargetSet, "Open Set as Move/Duplicate targe...t"}});
    QAction* close =
        AddCommand(app, file, QStringLiteral("Close Target Set"), Command::CloseTargetSet);
    close->setEnabled(app.state.closeTargetDisabled != 1);
    AddItems(
        app, file,
        {{kSeparator, ""},
         {Command::DeleteSet, "Delete Set"},
         {kSeparator, ""},
         {Command::RefreshClipList, "Refresh Cliplist Display"},
         {kSeparator, ""},
         {Command::PrintItemText, "Print Item Text..."},
         {kSeparator, ""},
         {Command::BackupDatabase, "Backup Database..."},
         {Command::RestoreDatabase, "Restore Database from Backup..."},
         {Command::ReplaceDatabase, "Replace the current Database from the original Database..."},
         {kSeparator, ""},
         {Command::OpenAlternateDatabase, "Open an alternate Tessaro database..."},
         // Nothing else starts the import of sets kept in the older format.
         {Command::ImportLegacySets, "Import Sets..."},
         {kSeparator, ""},
         {Command::SynchroniseSetWithFolder, "Synchronise Set with Folder..."},
         {Command::StopSynchronising, "Stop Synchronising"}});
}

void AddEditMenu(App& app, QMenuBar& bar) {
    QMenu& edit = *AddMenu(bar, "Edit", "editMenu");
    QMenu& clips = *AddSubmenu(edit, "Actions applying to Clip List", "clipListMenu");
    AddItems(app, clips,
             {{Command::SearchAllClips, "Search All Clips..."},
              {Command::DeleteClips, "Delete Clip(s)"},
              {Command::CombineSelectedClips, "Combine Selected Clips"},
              {kSeparator, ""},
              {Command::SaveSetAsTextFile, "Save Active Stack contents as a plain text file..."},
              {kSeparator, ""},
              {Command::CopyClipSource, "Copy Clip Source to Clipboard"},
              {Command::EditClipNote, "Edit Clip Note"},
              {Command::AddSequenceNumbers, "Add Sequence Numbers to Notes"},
              {Command::RemoveSequenceNumbers, "Remove Sequence Numbers from Notes"}});
    // The item exists only while the state holds a text for it, and that text is its label.
    // UpdateSourceItem keeps the two in step by storing the text before it rebuilds.
    if (!app.state.sourceItemText.empty())
        AddCommand(app, clips, QString::fromStdString(app.state.sourceItemText),
                   Command::OpenClipSource);
    edit.addSeparator();
    QMenu& text = *AddSubmenu(edit, "Actions applying to text in 'Text' panel", "textPanelMenu");
    AddItems(app, text,
             {{Command::CutText, "Cut Selected Data from text to clipboard"},
              {Command::CopyText, "Copy Selected Data to clipboard"},
              {Command::PasteText, "Paste clipboard contents into 'Text' entry"},
              {Command::SearchText, "Search 'Text' entry..."},
              {Command::FindAndReplace, "Find and replace text..."},
              {Command::DeleteSelectedText, "Delete selected text"},
              {kSeparator, ""},
              {Command::AddItemToSet, "Add Item to Active Clip Set"},
              {Command::SaveImageAsFile, "Save Image as File..."},
              {kSeparator, ""},
              {Command::EditWithExternalEditor,
               "Edit/Print/Save the Active Text Clip contents using text editor..."},
              {kSeparator, ""},
              {Command::ToggleAdditionalInfo, "Display Additional Clip Information"}});
}

void AddOtherMenus(App& app, QMenuBar& bar) {
    QMenu& options = *AddMenu(bar, "Options", "optionsMenu");
    AddItems(app, options,
             {{Command::SelectOptions, "Select options"},
              {Command::ToggleCollecting,
               app.state.collecting == 1 ? "Turn off clip collecting" : "Turn on clip collecting"},
              {kSeparator, ""},
              {Command::ToggleTooltips, "Toggle Tooltips On/Off"},
              {Command::CheckForNewVersion, "Check for new version of Tessaro"}});
    QMenu& exit = *AddMenu(bar, "Exit", "exitMenu");
    AddItems(app, exit,
             {{Command::ExitNormally, "Exit program normally"},
              {kSeparator, ""},
              {Command::ExitAndEmptyTrash,
               "Exit program and empty Trash set - deleted items will not be recoverable"},
              {kSeparator, ""},
              {Command::CompressAndExit,
               "Compress Database and Exit Tessaro - deleted items will not be recoverable"}});
    QMenu& help = *AddMenu(bar, "Help", "helpMenu");
    AddItems(app, help,
             {{Command::ShowHelp, "Tessaro Help"},
              {Command::OpenHomePage, "Open Tessaro Home Page in Browser Window"},
              {Command::RepairClipboardChain, "Repair Clipboard Chain"},
              {Command::AboutTessaro, "About Tessaro"}});
}

// The second column of the list's current line, when there is one.
std::string SourceOfCurrentLine(App& app) {
    MainControls* controls = ControlsOf(app);
    // Without a window, as without a selected line, the result is empty, which UpdateSourceItem
    // treats as having no source to open.
    if (controls == nullptr) return {};
    const int line = controls->clipList->CurrentLine();
    return line < 0 ? std::string() : controls->clipModel->LineText(line, 1);
}

}  // namespace

// Takes the window as a parameter, so a bar can be built for a window that is not stored in the
// App.
void BuildMenuBarOf(App& app, QMainWindow& window) {
    // A new bar replaces the old one whole; the old one goes once its command has returned.
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("menuBar"));
    AddFileMenu(app, *bar);
    AddEditMenu(app, *bar);
    AddOtherMenus(app, *bar);
    // Installed only once it is filled. The window takes ownership of the new bar and disposes of
    // the previous one through the event loop, which lets a command from the old bar rebuild it.
    window.setMenuBar(bar);
}

void BuildMenuBar(App& app) {
    // The cast gives null when there is no main window or it is of another type, and then nothing
    // is built.
    if (auto* window = qobject_cast<QMainWindow*>(app.mainWindow.get()))
        BuildMenuBarOf(app, *window);
}

// Needed after a change that the popups show as well; BuildMenuBar alone would leave them with old
// items.
void RebuildMenus(App& app) {
    BuildMenuBar(app);
    BuildClipPopup(app);
    BuildSetsPopup(app);
}

void UpdateSourceItem(App& app) {
    // Only the first four characters count, and case matters: a source starting with "https"
    // passes, one starting with "HTTP" does not. An empty or shorter source compares unequal
    // without an error, since position 0 is valid even in an empty string.
    const std::string text =
        SourceOfCurrentLine(app).compare(0, 4, "http") == 0 ? kOpenSourceText : std::string();
    // Moving between two lines that both have a web source, or both lack one, ends here, so
    // walking through the list does not rebuild the menus at each step.
    if (text == app.state.sourceItemText) return;
    // Stored before the rebuild, because AddEditMenu reads it to decide whether to add the item.
    app.state.sourceItemText = text;
    BuildMenuBar(app);
    BuildClipPopup(app);
}

}  // namespace tessaro

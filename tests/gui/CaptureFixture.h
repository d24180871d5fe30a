#pragma once

#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/lifecycle/Startup.h"
#include "ui/menus/TrayIcon.h"

namespace tessaro::test {

// A collecting Tessaro on a simulated desktop: an empty active set, a text editor in front of
// the main window, and another program's clipboard viewer that joined the chain before Tessaro,
// so that what Tessaro passes on can be counted.
class CaptureFixture : public MainWindowFixture {
  protected:
    static constexpr WindowId kEditor = 0x500;
    static constexpr int kEditorProcess = 7;
    static constexpr const char* kEditorTitle = "notes.txt - Text Editor";

    void SetUp() override {
        otherViewer.Join();
        AddProgramWindow(kEditor, kEditorTitle, kEditorProcess, "/usr/bin/gedit");
        // Something is on the clipboard already when Tessaro starts.
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText("copied before Tessaro started");
        home.windows.foreground = kEditor;
        StartWithEmptySet();
        if (HasFatalFailure()) return;
        StartCollecting(app());
        SendMainWindowBack();
    }

    void AddProgramWindow(WindowId window, const std::string& title, int process,
                          const std::string& programFile) {
        home.windows.AddProcess(process, programFile);
        home.windows.AddWindow(window, {title, process});
    }

    // Another program copies `text` in `window`, which is then the foreground window.
    void Copy(const std::string& text, WindowId window = kEditor) {
        Offer(text, window);
        home.viewerChain.ClipboardChanged();
    }
    // The clipboard has changed hands, and nobody has been told yet.
    void Offer(const std::string& text, WindowId window = kEditor) {
        home.clipboard.Clear(window);
        home.clipboard.SetText(text);
        home.windows.foreground = window;
    }

    // How much a reader thread would read of what the clipboard holds now, on the permissions
    // the program last gave it: it asks the program nothing.
    ClipboardReadScope ReadAhead() {
        return home.clipboardMonitor.AskReadScope(home.windows, home.clipboard.OwnerWindow());
    }

    // The stored clips as the values of `columns`, in key order, read through a connection of
    // its own (so only what was committed counts).
    std::vector<std::vector<std::string>> StoredClips(const std::string& columns) {
        std::vector<std::vector<std::string>> rows;
        SqlLayer reader;
        Connection connection = reader.OpenDatabase(app().settings.databasePath);
        EXPECT_NE(connection, nullptr);
        if (connection == nullptr) return rows;
        Recordset result;
        EXPECT_TRUE(
            reader.Query("SELECT " + columns + " FROM cTbl ORDER BY cKey", connection, result));
        for (int row = 1; row <= result.rows; ++row) {
            rows.emplace_back();
            for (int column = 0; column < result.columns; ++column) {
                const char* value = result.table[row * result.columns + column];
                rows.back().push_back(value != nullptr ? value : "NULL");
            }
        }
        reader.FreeRecordset(result);
        reader.CloseDatabase(connection);
        return rows;
    }
    std::vector<std::string> StoredTexts() {
        std::vector<std::string> texts;
        for (const std::vector<std::string>& row : StoredClips("cText")) texts.push_back(row[0]);
        return texts;
    }

    // The texts of the tray menu's entries, separators left out.
    std::vector<std::string> TrayMenuTexts() {
        std::vector<std::string> texts;
        for (QAction* action : controls().tray->Menu()->actions())
            if (!action->isSeparator()) texts.push_back(action->text().toStdString());
        return texts;
    }

    // Another program's window becomes the active one; the main window is in the background.
    void SendMainWindowBack() {
        otherProgram = std::make_unique<QWidget>();
        otherProgram->resize(200, 100);
        otherProgram->show();
        otherProgram->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(otherProgram.get()));
        ASSERT_FALSE(app().mainWindow->isActiveWindow());
    }
    void BringMainWindowFront() {
        app().mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app().mainWindow.get()));
    }

    SimulatedOtherViewer otherViewer{home.viewerChain, 0x201};
    std::unique_ptr<QWidget> otherProgram;
};

}  // namespace tessaro::test

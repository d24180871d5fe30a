#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "context/App.h"
#include "platform/fake/FakeAutostart.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeClipboardMonitor.h"
#include "platform/fake/FakeFolderSyncStatus.h"
#include "platform/fake/FakeHotkeys.h"
#include "platform/fake/FakeKeyMonitor.h"
#include "platform/fake/FakePaths.h"
#include "platform/fake/FakePrinter.h"
#include "platform/fake/FakeProcessControl.h"
#include "platform/fake/FakeProgramStarter.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeSingleInstance.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "platform/fake/FakeWindowSystem.h"
#include "platform/fake/ScriptedDialogs.h"
#include "platform/fake/SimulatedViewerChain.h"

namespace tessaro::test {

// A temporary folder that is removed when the test ends.
class TempFolder {
  public:
    TempFolder();
    // Path with a trailing "/".
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

  private:
    QTemporaryDir dir_;
    std::string path_;
};

// A fresh App on fake platform services whose folders all live in one temporary folder.
class TestApp {
  public:
    TestApp();
    ~TestApp();

    TempFolder root;
    FakePaths paths;
    ScriptedDialogs dialogs;
    FakeSingleInstance singleInstance;
    FakeAutostart autostart;
    FakeProcessControl process;
    FakeClipboard clipboard;
    SimulatedViewerChain viewerChain;
    // The main window's place in the simulated viewer chain.
    static constexpr WindowId kMainWindow = 1;
    FakeClipboardMonitor clipboardMonitor{viewerChain, kMainWindow};
    FakeWindowSystem windows;
    FakeShell shell;
    FakeKeyMonitor keys;
    FakeSoundPlayer sound;
    FakeHotkeys hotkeys;
    FakePrinter printer;
    FakeProgramStarter programs;
    FakeFolderSyncStatus syncStatus;
    App app;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);
// Little-endian UTF-16 bytes, as browsers put some clipboard targets.
std::string Utf16Le(const std::u16string& text);

}  // namespace tessaro::test

#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace tessaro {

// A table of windows and the processes that made them.
class FakeWindowSystem : public WindowSystem {
  public:
    struct WindowEntry {
        std::string title;
        int process = 0;      // key into the process table
        WindowId parent = 0;  // the window it is part of, 0 for a top-level window
        WindowId owner = 0;   // the window a dialog belongs to
    };

    void AddWindow(WindowId id, WindowEntry window) {
        if (!windows_.count(id) && window.parent == 0) order_.push_back(id);
        windows_[id] = std::move(window);
    }
    // The window closes; asking about it then gives empty answers.
    void CloseWindow(WindowId id) {
        windows_.erase(id);
        order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
        if (foreground == id) foreground = 0;
    }
    void AddProcess(int process, std::string programFile) {
        programFiles_[process] = std::move(programFile);
    }

    WindowId ForegroundWindow() override { return foreground; }
    std::string WindowTitle(WindowId window) override {
        const auto found = windows_.find(window);
        return found == windows_.end() ? std::string() : found->second.title;
    }
    std::vector<WindowId> TopLevelWindows() override { return order_; }
    WindowId RootOwner(WindowId window) override {
        // Guarded, as a table set up by hand may loop.
        for (std::size_t step = 0; step <= windows_.size(); ++step) {
            const auto found = windows_.find(window);
            if (found == windows_.end()) return 0;
            const WindowId up =
                found->second.parent != 0 ? found->second.parent : found->second.owner;
            if (up == 0 || !windows_.count(up)) return window;
            window = up;
        }
        return window;
    }
    std::string ProgramFileOfWindow(WindowId window) override {
        const auto found = windows_.find(window);
        if (found == windows_.end()) return {};
        const auto file = programFiles_.find(found->second.process);
        return file == programFiles_.end() ? std::string() : file->second;
    }

    WindowId foreground = 0;

  private:
    std::map<WindowId, WindowEntry> windows_;
    std::vector<WindowId> order_;
    std::map<int, std::string> programFiles_;
};

}  // namespace tessaro

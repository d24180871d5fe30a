#pragma once

#include "library/ClipRepository.h"

namespace tessaro {

class App;

// Connects the clip repository to the application: status line, window, restart and exit.
class AppRepositoryHost : public RepositoryHost {
  public:
    explicit AppRepositoryHost(App& app) : app_(app) {}
    void RaiseWindow() override;
    void ShowActionFailed() override;
    void ShowSelectingClips() override;
    void ClearClipViews() override;
    void FillClipList() override;
    int RestartDatabase() override;
    void ExitProgram() override;

  private:
    App& app_;
};

}  // namespace tessaro

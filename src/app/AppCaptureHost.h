#pragma once

#include <memory>

#include "capture/CaptureHost.h"

namespace tessaro {

// A forward declaration is enough here, since the class holds only a reference.
class App;

// Connects the clipboard capture to the main window: tray icon, clip list, viewer, status line.
class AppCaptureHost : public CaptureHost {
  public:
    explicit AppCaptureHost(App& app);
    ~AppCaptureHost() override;

    void ShowTrayWaiting() override;
    void ShowTrayNewClip() override;
    void ShowTrayCombining() override;
    void ShowTrayNotActive() override;
    void RebuildTrayMenu() override;
    void RebuildMenus() override;
    void RecreateCollectingTooltip() override;
    void RefreshIndicators() override;
    void ShowStatusText(const std::string& text, const QColor& back, const QColor& fore) override;
    void ShowActionFailed() override;
    void ResetStatusValues() override;
    void RaiseWindow() override;
    bool MainWindowIsForeground() override;
    WindowId MainWindowId() override;
    void ExitProgram() override;
    void ClearViewerForCapture() override;
    void ShowNewEntryLine(int row, int entry) override;
    void ShowCapturedRichText(const std::string& rtf) override;
    void ShowCurrentClipWithoutCopy() override;
    void SelectCapturedLine() override;
    void ShowCapturedPicture(const QImage& picture, bool canBeStoredByHand) override;
    void SelectFirstLine() override;
    void PlayCaptureSound() override;
    void ResetColumnTitles() override;
    void EndListPasteKeepCollecting() override;
    void RebuildTextPopup() override;

  private:
    // Not owned. The App must outlive this object, as nearly every method reaches through the
    // reference.
    App& app_;
};

}  // namespace tessaro

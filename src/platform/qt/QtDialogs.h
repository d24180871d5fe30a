#pragma once

#include "platform/Dialogs.h"

namespace tessaro {

// Message boxes, the input box and file requesters drawn by Qt.
class QtDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowInformation(const std::string& title, const std::string& text) override;
    DialogAnswer AskYesNo(const std::string& title, const std::string& text) override;
    DialogAnswer AskYesNoCancel(const std::string& title, const std::string& text) override;
    TextAnswer AskText(const TextQuestion& question) override;
    std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                 const std::string& startPath, bool allowNewFile) override;
    std::vector<std::string> ChooseFilesToOpen(const std::string& title, const std::string& filter,
                                               const std::string& startPath) override;
    std::string ChooseProgram(const std::string& title, const std::string& startPath) override;
    std::string ChooseFolder(const std::string& title, const std::string& startPath) override;
    std::optional<Rgb> ChooseColour(const Rgb& initial,
                                    const std::vector<Rgb>& customColours) override;
    SaveFileChoice ChooseFileToSave(const std::string& title, const std::string& filter,
                                    const std::string& defaultPath) override;
};

// Wraps the real dialogs and also appends every title and text to a log file, one box per line
// ("title<TAB>text" with line breaks shown as \n). Used when TESSARO_DIALOG_LOG names a file, so
// scripted end-to-end checks can read what the user was told.
class LoggingDialogs : public Dialogs {
  public:
    LoggingDialogs(Dialogs& inner, std::string logPath)
        : inner_(inner), logPath_(std::move(logPath)) {}
    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowInformation(const std::string& title, const std::string& text) override;
    DialogAnswer AskYesNo(const std::string& title, const std::string& text) override;
    DialogAnswer AskYesNoCancel(const std::string& title, const std::string& text) override;
    TextAnswer AskText(const TextQuestion& question) override;
    std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                 const std::string& startPath, bool allowNewFile) override;
    std::vector<std::string> ChooseFilesToOpen(const std::string& title, const std::string& filter,
                                               const std::string& startPath) override;
    std::string ChooseProgram(const std::string& title, const std::string& startPath) override;
    std::string ChooseFolder(const std::string& title, const std::string& startPath) override;
    std::optional<Rgb> ChooseColour(const Rgb& initial,
                                    const std::vector<Rgb>& customColours) override;
    SaveFileChoice ChooseFileToSave(const std::string& title, const std::string& filter,
                                    const std::string& defaultPath) override;

  private:
    void Log(const std::string& title, const std::string& text);
    Dialogs& inner_;
    std::string logPath_;
};

}  // namespace tessaro

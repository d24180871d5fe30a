#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace tessaro {

// Answers from a script and records every box shown, in order.
class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        std::string kind;  // "message", "information", "yesno", "yesnocancel", "text", "open",
                           // "save", "program", "colour", "folder"
        std::string title;
        std::string text;  // for "text": the prompt; for "open" and "save": the filter; for
                           // "program" and "folder": the start path
    };

    void ShowMessage(const std::string& title, const std::string& text) override {
        shown.push_back({"message", title, text});
        if (whileMessageShows) whileMessageShows(text);
    }
    void ShowInformation(const std::string& title, const std::string& text) override {
        shown.push_back({"information", title, text});
        if (whileMessageShows) whileMessageShows(text);
    }
    DialogAnswer AskYesNo(const std::string& title, const std::string& text) override {
        shown.push_back({"yesno", title, text});
        return NextAnswer(DialogAnswer::No);
    }
    DialogAnswer AskYesNoCancel(const std::string& title, const std::string& text) override {
        shown.push_back({"yesnocancel", title, text});
        return NextAnswer(DialogAnswer::Cancel);
    }
    TextAnswer AskText(const TextQuestion& question) override {
        shown.push_back({"text", question.title, question.prompt});
        questions.push_back(question);
        if (whileAsking) whileAsking();
        if (typed.empty() || !typed.front()) {
            if (!typed.empty()) typed.pop_front();
            return {question.defaultText, false};
        }
        std::string answer = *typed.front();
        typed.pop_front();
        const bool openUrl = question.offerOpenUrl && pressOpenUrl;
        pressOpenUrl = false;
        return {answer, openUrl};
    }
    std::string ChooseFileToOpen(const std::string& title, const std::string& filter,
                                 const std::string& startPath, bool) override {
        shown.push_back({"open", title, filter});
        lastStartPath = startPath;
        if (files.empty()) return {};
        std::string file = files.front();
        files.pop_front();
        return file;
    }
    // Several files at once: every scripted file left, in order.
    std::vector<std::string> ChooseFilesToOpen(const std::string& title, const std::string& filter,
                                               const std::string& startPath) override {
        shown.push_back({"open", title, filter});
        lastStartPath = startPath;
        std::vector<std::string> chosen(files.begin(), files.end());
        files.clear();
        return chosen;
    }
    SaveFileChoice ChooseFileToSave(const std::string& title, const std::string& filter,
                                    const std::string& defaultPath) override {
        shown.push_back({"save", title, filter});
        lastStartPath = defaultPath;
        if (saveChoices.empty()) return {};
        SaveFileChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }

    std::string ChooseProgram(const std::string& title, const std::string& startPath) override {
        shown.push_back({"program", title, startPath});
        if (programs.empty()) return {};
        std::string program = programs.front();
        programs.pop_front();
        return program;
    }
    std::string ChooseFolder(const std::string& title, const std::string& startPath) override {
        shown.push_back({"folder", title, startPath});
        if (folders.empty()) return {};
        std::string folder = folders.front();
        folders.pop_front();
        return folder;
    }
    std::optional<Rgb> ChooseColour(const Rgb& initial,
                                    const std::vector<Rgb>& customColours) override {
        shown.push_back({"colour", "", ""});
        colourOffered = initial;
        customColoursOffered = customColours;
        if (colours.empty()) return std::nullopt;
        std::optional<Rgb> colour = colours.front();
        colours.pop_front();
        return colour;
    }

    // Texts of every box shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& box : shown) texts.push_back(box.text);
        return texts;
    }

    std::deque<DialogAnswer> answers;  // consumed by the Yes/No questions
    // Consumed by the input boxes: a text is typed and confirmed, nullopt cancels; none left
    // cancels too.
    std::deque<std::optional<std::string>> typed;
    // The next typed answer is confirmed with "Open URL" (when the box offers it) instead of OK.
    bool pressOpenUrl = false;
    std::vector<TextQuestion> questions;     // every input box asked, in order
    std::deque<std::string> files;           // consumed by the file requesters; empty = cancel
    std::deque<SaveFileChoice> saveChoices;  // consumed by the save requesters; empty = cancel
    std::vector<Shown> shown;
    std::string lastStartPath;
    // Runs while a message box is up, to see what the user sees beside it.
    std::function<void(const std::string& text)> whileMessageShows;
    // Runs while an input box is up, before it is answered: what happens meanwhile elsewhere.
    std::function<void()> whileAsking;

    // Consumed by the program requesters; none left cancels.
    std::deque<std::string> programs;
    std::deque<std::string> folders;
    // Consumed by the colour chooser: a colour is chosen, nullopt cancels; none left cancels.
    std::deque<std::optional<Rgb>> colours;
    // What the colour chooser was offered last.
    Rgb colourOffered;
    std::vector<Rgb> customColoursOffered;

  private:
    DialogAnswer NextAnswer(DialogAnswer whenNoneLeft) {
        if (answers.empty()) return whenNoneLeft;
        DialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace tessaro

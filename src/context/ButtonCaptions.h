#pragma once

#include <QFont>
#include <array>
#include <string>

namespace tessaro {

// The picture buttons of the main window whose captions the program draws.
enum class ButtonId {
    ClipToClipboard,
    MoveToTarget,
    DupInTarget,
    SetActions,
    MoveToTrash,
    CombineSelected,
    CombineCaptures,
    SearchClips,
    EditNote,
    ListPaste,
    SaveImage,
    AddItem,
    SelectAll,
    Find,
    Cut,
    Copy,
    Paste,
    Delete,
    ReplaceClip,
    AdditionalInfo,
    ChangeActiveSet,
    CreateNewSet,
    OpenTargetSet,
    DeleteSet,
};
constexpr int kButtonCount = static_cast<int>(ButtonId::DeleteSet) + 1;

// The caption of every button; the long set until UseShortCaptions switches eight of them.
class ButtonCaptions {
  public:
    ButtonCaptions();
    const std::string& operator[](ButtonId id) const { return texts_[Index(id)]; }
    void UseShortCaptions();

  private:
    static std::size_t Index(ButtonId id) { return static_cast<std::size_t>(id); }
    std::array<std::string, kButtonCount> texts_;
};

// 1 when the caption is at most the button's width + 5 pixels wide in the font, else 0.
int TextFitsButton(const std::string& caption, const QFont& font, int buttonWidth);

// The title of the clip list's first column for the caption of "Clip To Clipboard".
std::string ListHeaderFor(const std::string& clipToClipboardCaption);

}  // namespace tessaro

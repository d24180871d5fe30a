#include "context/ButtonCaptions.h"

#include <QFontMetrics>
#include <QString>

namespace tessaro {
namespace {

struct ShortForm {
    ButtonId id;
    const char* text;
};

// Matched by id, so the order here is free; a button without an entry keeps its long caption.
constexpr ShortForm kShortForms[] = {
    {ButtonId::ClipToClipboard, "To Clipboard"},  {ButtonId::MoveToTarget, "To Target"},
    {ButtonId::CombineSelected, "Join Selected"}, {ButtonId::CombineCaptures, "Join Captures"},
    {ButtonId::EditNote, "Edit 'Note'"},          {ButtonId::ListPaste, "List Paste"},
    {ButtonId::SaveImage, "Save As File"},        {ButtonId::AddItem, "Add to Set"},
};

}  // namespace

ButtonCaptions::ButtonCaptions() {
    // Matched by position: the order must be that of ButtonId, or buttons show each other's
    // captions.
    texts_ = {
        "Clip To Clipboard",
        "Move To Target",
        "Dup In Target",
        "'Set' Actions",
        "Move To Trash",
        "Combine Selected",
        "Combine Captures",
        "Search Clips",
        "Edit Clip 'Note'",
        "Select List Paste",
        "Save Image as File",
        "Add Item to Set",
        "Select All",
        "Find",
        "Cut",
        "Copy",
        "Paste",
        "Delete",
        "Replace Clip",
        "Additional Information",
        "Change Active Set",
        "Create New Set",
        "Open Target Set",
        "Delete a Set!",
    };
}

void ButtonCaptions::UseShortCaptions() {
    for (const ShortForm& form : kShortForms) texts_[Index(form.id)] = form.text;
}

int TextFitsButton(const std::string& caption, const QFont& font, int buttonWidth) {
    const int width = QFontMetrics(font).horizontalAdvance(QString::fromStdString(caption));
    // For a button 100 pixels wide, a caption of 105 fits and one of 106 does not.
    return width <= buttonWidth + 5 ? 1 : 0;
}

std::string ListHeaderFor(const std::string& clipToClipboardCaption) {
    return "Click '" + clipToClipboardCaption + "' or 'doubleclick' to copy.";
}

}  // namespace tessaro

/*
 * Lays out the fixed-size options window and reports clicks on its check boxes and picture buttons
 * as signals carrying the control's number. The constructor makes the container first, then the
 * check boxes and pickers on it, and colours them last. CheckBox and Button lead from a number
 * back to the widget through two arrays filled during construction. The window refuses to close
 * until CloseApproved has set approved_.
 */
#include "ui/options/OptionsWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "ui/options/HotkeyField.h"

namespace tessaro {
namespace {

// One check box of the table in CreateCheckBoxes. The place is relative to the container, which
// itself sits at (10, 10), so a box at (40, 20) appears at (50, 30) in the window.
struct CheckBoxPlace {
    int id;
    QRect place;
    const char* text;
};

// The position of a number here is its slot in buttons_, so both must have the same length. The
// numbers have gaps (1016 is a text, the approve button is 1044), which rules out the plain
// subtraction used for the check boxes.
constexpr int kButtonIds[] = {kEditorButton, kExcludeButton, kColourButton, kApproveButton};

struct KeyRouteNote {
    KeyRoute route;
    const char* text;
    const char* tip;
};

constexpr KeyRouteNote kKeyRouteNotes[] = {
    {KeyRoute::X11Grabs, "The keys work in every window (X11 key grabs)",
     " The hotkey and the Ctl/Alt shortcuts are taken from every window of this X11 desktop"},
    {KeyRoute::Portal, "The desktop's portal binds the keys (global shortcuts)",
     " This desktop lends the keys through its portal's global shortcuts: it may ask you to "
     "confirm them, and its settings can change them"},
    {KeyRoute::CommandLine,
     "Bind desktop keys to tessaro --show, --list-paste, --top-list, --reverse-case",
     " This Wayland desktop shows no program the keys pressed in another one: bind keys in its "
     "settings to tessaro --show (the hotkey), tessaro --list-paste (Ctl/Alt/V), "
     "tessaro --top-list (Ctl/Alt/T) and tessaro --reverse-case (Ctl/Alt/R)"},
};

// Returns the pointer with its own type, so a control can be created, named and placed in one
// expression. Number 1015 gives the name "control1015".
template <typename Control>
Control* Place(Control* control, int id, const QRect& place) {
    control->setObjectName(QStringLiteral("control%1").arg(id));
    control->setGeometry(place);
    return control;
}

QLabel* Text(QWidget* container, int id, const QRect& place, const QString& text) {
    auto* label = Place(new QLabel(text, container), id, place);
    label->setTextFormat(Qt::PlainText);  // program paths are shown as they are
    return label;
}

// Only the Window role is changed in a copy of the widget's palette. The automatic fill is needed
// for a label, which otherwise paints no background of its own.
void Colour(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

}  // namespace

// The window has no parent, so its creator is responsible for deleting it.
OptionsWindow::OptionsWindow(const QFont& font, const QColor& background)
    // A caption bar without a close box. A window that asks for no button at all leaves the
    // window manager free to add every one; asking for the minimise button alone keeps the
    // close box away.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("optionsWindow"));
    setWindowTitle(QStringLiteral("Tessaro Options"));
    setFont(font);
    setFixedSize(kClientSize);
    // The container leaves a margin of 10 pixels on every side: 10 + 390 + 10 = 410 across and 10
    // + 460 + 10 = 480 down.
    auto* container = Place(new QFrame(this), 0, QRect(10, 10, 390, 460));
    // Replaces the name "control0" that Place has just given.
    container->setObjectName(QStringLiteral("optionsContainer"));
    container->setFrameStyle(QFrame::Box | QFrame::Plain);
    CreateCheckBoxes(container);
    CreatePickers(container);
    // Has to follow CreatePickers, which creates the colour label that ShowColour also paints.
    ShowColour(background);
}

void OptionsWindow::CreateCheckBoxes(QWidget* container) {
    const CheckBoxPlace places[] = {
        {kStartWithLogin, {40, 20, 250, 18}, "Start Tessaro when Windows Starts"},
        {kMinimizeAtStartup, {40, 45, 145, 18}, "Minimize at Startup"},
        {kSupressDuplicates, {40, 70, 332, 18}, "Supress Duplicates"},
        {kSaveImages, {40, 95, 105, 18}, "Save Images"},
        {kSaveAsPng, {170, 95, 175, 18}, "As PNG (default is JPEG)"},
        // Wider than its first 116 pixels, which cut its text off.
        {kSaveRichText, {40, 120, 250, 18}, "Save Rich Text when available"},
        {kDisplayTooltips, {40, 145, 120, 18}, "Display Tooltips"},
        {kListPasteShortcut, {40, 170, 241, 18}, "Enable Ctl/Alt/V List Paste Shortcut"},
        {kTopListShortcut, {40, 195, 273, 18}, "Enable Ctl/Alt/T List Paste 'Top' Shortcut"},
        {kCaseReverseShortcut, {40, 220, 273, 18}, "Enable Ctl/Alt/R Case Reverse Shortcut"},
        {kCaptureSound, {40, 245, 186, 18}, "Enable clip capture sound"},
    };
    for (const CheckBoxPlace& row : places) {
        auto* box =
            Place(new QCheckBox(QString::fromLatin1(row.text), container), row.id, row.place);
        // The slot comes from the number, not from the row, so rows may be reordered: kSaveImages
        // gives 1007 - 1004 = 3. The check box numbers must stay consecutive for this.
        checks_[static_cast<std::size_t>(row.id - kFirstOptionsCheckBox)] = box;
        // The clicked signal is sent for the user's clicks but not for setChecked, so setting a
        // box from code reports nothing.
        connect(box, &QCheckBox::clicked, this,
                [this, id = row.id](bool checked) { emit CheckBoxClicked(id, checked); });
    }
}

void OptionsWindow::CreatePickers(QWidget* container) {
    PictureButton(container, kEditorButton, {40, 270, 28, 26}, "options-editor.png",
                  " Select a program to use as the Edit/Print/Save editor...");
    // This text and the one for the excluded program start empty; they are filled from outside
    // through EditorText and ExcludeText.
    editorText_ = Text(container, kEditorText, {86, 282, 260, 18}, {});
    PictureButton(container, kExcludeButton, {40, 305, 28, 26}, "options-exclude.jpg",
                  " Select a program to EXCLUDE from clip collection...");
    // Wider than its first 260 pixels, which cut its first text off.
    excludeText_ = Text(container, kExcludeText, {86, 313, 300, 18}, {});
    PictureButton(container, kColourButton, {40, 345, 28, 26}, "options-colour.jpg",
                  " Select a background color for Tessaro window...");
    colourText_ = Text(container, kColourText, {86, 353, 240, 18},
                       QStringLiteral("Tessaro window background color"));
    // The field's HotkeyChanged is not passed on by this window; a listener connects to the field
    // itself, obtained from Hotkey.
    hotkeyField_ = Place(new HotkeyField(container), kHotkeyField, {40, 380, 100, 20});
    hotkeyField_->setToolTip(QStringLiteral(" HotKey combination to bring Tessaro to the front"));
    hotkeyText_ = Text(container, kHotkeyText, {156, 382, 220, 18},
                       QStringLiteral("Hotkey to \"Show\" Tessaro"));
    // No control of the original window, so no number: it fills the gap above the approve
    // button, in a smaller type that fits the longest note on one line.
    keyRouteText_ = new QLabel(container);
    keyRouteText_->setObjectName(QStringLiteral("keyRouteText"));
    keyRouteText_->setGeometry(40, 401, 345, 18);
    keyRouteText_->setTextFormat(Qt::PlainText);
    // Starts from the window's font, which the constructor must therefore have set before it calls
    // CreatePickers.
    QFont note = font();
    note.setBold(false);
    note.setPointSizeF(7.5);
    keyRouteText_->setFont(note);
    PictureButton(container, kApproveButton, {170, 420, 28, 26}, "options-approve.png",
                  " Approve/Save Options");
}

// A route with no row in the table leaves the previous text and tip standing.
void OptionsWindow::ShowKeyRoute(KeyRoute route) {
    for (const KeyRouteNote& note : kKeyRouteNotes) {
        if (note.route != route) continue;
        keyRouteText_->setText(QString::fromUtf8(note.text));
        keyRouteText_->setToolTip(QString::fromUtf8(note.tip));
    }
}

QToolButton* OptionsWindow::PictureButton(QWidget* container, int id, const QRect& place,
                                          const char* picture, const char* tip) {
    auto* button = Place(new QToolButton(container), id, place);
    button->setIcon(QIcon(QStringLiteral(":/tessaro/") + QLatin1String(picture)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(QString::fromLatin1(tip));
    // The number is captured by value because the connection outlives this call.
    connect(button, &QToolButton::clicked, this, [this, id] { emit ButtonClicked(id); });
    // Files the button under its slot, for example 2 for kColourButton. A number missing from
    // kButtonIds would still give a working button, but Button could not find it.
    for (std::size_t index = 0; index < buttons_.size(); ++index)
        if (kButtonIds[index] == id) buttons_[index] = button;
    return button;
}

QCheckBox* OptionsWindow::CheckBox(int id) const {
    // Numbers outside 1004 to 1014 give null, so the subtraction below stays within the array's
    // eleven slots.
    if (id < kFirstOptionsCheckBox || id > kLastOptionsCheckBox) return nullptr;
    return checks_[static_cast<std::size_t>(id - kFirstOptionsCheckBox)];
}

QToolButton* OptionsWindow::Button(int id) const {
    for (std::size_t index = 0; index < buttons_.size(); ++index)
        if (kButtonIds[index] == id) return buttons_[index];
    return nullptr;
}

void OptionsWindow::ShowColour(const QColor& colour) {
    Colour(this, colour);
    // Once the label has a Window colour of its own it no longer follows the window's palette, so
    // it must be painted again at each change.
    Colour(colourText_, colour);
}

void OptionsWindow::CloseApproved() {
    // Must be set before close(), which runs closeEvent at once and would otherwise be refused.
    // Nothing here resets it, so later close requests are accepted too.
    approved_ = true;
    close();
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close (Alt+F4, a menu of its own) is refused like a missing close box.
    if (approved_)
        event->accept();
    else
        event->ignore();
}

}  // namespace tessaro

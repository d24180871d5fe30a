#pragma once

#include <QWidget>
#include <array>

#include "platform/KeyRoute.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

namespace tessaro {

class HotkeyField;

// The options window's controls, by their numbers.
enum OptionsControl {
    kStartWithLogin = 1004,
    kMinimizeAtStartup = 1005,
    kSupressDuplicates = 1006,
    kSaveImages = 1007,
    kSaveAsPng = 1008,
    kSaveRichText = 1009,
    kDisplayTooltips = 1010,
    kListPasteShortcut = 1011,
    kTopListShortcut = 1012,
    kCaseReverseShortcut = 1013,
    kCaptureSound = 1014,
    kEditorButton = 1015,
    kEditorText = 1016,
    kExcludeButton = 1017,
    kColourButton = 1018,
    kColourText = 1019,
    kHotkeyField = 1020,
    kHotkeyText = 1021,
    kExcludeText = 1022,
    kApproveButton = 1044,
};
inline constexpr int kFirstOptionsCheckBox = kStartWithLogin;
inline constexpr int kLastOptionsCheckBox = kCaptureSound;

// "Tessaro Options": the check boxes, program and colour pickers and the hotkey field on a
// bordered container, 410 x 480, in the window colour. Its caption bar has no close box and a
// close request is refused: only the approve button ends it. The window only shows and reports;
// what its controls do is wired from outside. Every control's objectName is "control<number>".
class OptionsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kClientSize{410, 480};

    OptionsWindow(const QFont& font, const QColor& background);

    QCheckBox* CheckBox(int id) const;
    QLabel* EditorText() const { return editorText_; }
    QLabel* ExcludeText() const { return excludeText_; }
    QLabel* ColourText() const { return colourText_; }
    QLabel* HotkeyText() const { return hotkeyText_; }
    QLabel* KeyRouteText() const { return keyRouteText_; }
    HotkeyField* Hotkey() const { return hotkeyField_; }
    QToolButton* Button(int id) const;

    // The line under the hotkey says how the global keys work on this desktop.
    void ShowKeyRoute(KeyRoute route);
    // The window and text 1019 take this colour.
    void ShowColour(const QColor& colour);
    // The approve button ends the window; nothing else may.
    void CloseApproved();

  signals:
    void CheckBoxClicked(int id, bool checked);
    // A picture button: the editor, excluded program, colour or approve button.
    void ButtonClicked(int id);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateCheckBoxes(QWidget* container);
    void CreatePickers(QWidget* container);
    QToolButton* PictureButton(QWidget* container, int id, const QRect& place, const char* picture,
                               const char* tip);

    std::array<QCheckBox*, kLastOptionsCheckBox - kFirstOptionsCheckBox + 1> checks_{};
    std::array<QToolButton*, 4> buttons_{};
    QLabel* editorText_ = nullptr;
    QLabel* excludeText_ = nullptr;
    QLabel* colourText_ = nullptr;
    QLabel* hotkeyText_ = nullptr;
    QLabel* keyRouteText_ = nullptr;
    HotkeyField* hotkeyField_ = nullptr;
    bool approved_ = false;
};

}  // namespace tessaro

#pragma once

#include <QLineEdit>

namespace tessaro {

// A field that records one key combination: a key of the hotkey table with the Shift, Ctrl and
// Alt held at the time, also Tab, Enter, Escape, Space and Delete, which a text field would use
// itself. It shows the combination's description; Backspace clears it. The code has the layout
// of HotkeyCode.h (0 for none). It records while it has the focus, and says when it starts and
// stops, so that the global hotkey can let the current combination through to it meanwhile.
class HotkeyField : public QLineEdit {
    Q_OBJECT
  public:
    explicit HotkeyField(QWidget* parent = nullptr);

    long long Code() const { return code_; }
    // Shows a code without reporting it.
    void SetCode(long long code);

  signals:
    // The user pressed a new combination, or cleared the field (0).
    void HotkeyChanged(long long code);
    // The field took the focus (true) or lost it or was hidden (false).
    void Recording(bool recording);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void SetRecording(bool recording);

    long long code_ = 0;
    bool recording_ = false;
};

}  // namespace tessaro

#include "ui/options/HotkeyField.h"

#include <QKeyEvent>

#include "platform/HotkeyCode.h"

namespace tessaro {
namespace {

long long ModifierBitsOf(Qt::KeyboardModifiers modifiers) {
    long long bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= hotkey::kShift;
    if (modifiers & Qt::ControlModifier) bits |= hotkey::kCtrl;
    if (modifiers & Qt::AltModifier) bits |= hotkey::kAlt;
    return bits;
}

}  // namespace

HotkeyField::HotkeyField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetCode(0);
}

void HotkeyField::SetCode(long long code) {
    code_ = code;
    setText(QString::fromStdString(HotkeyText(code)));
}

bool HotkeyField::event(QEvent* event) {
    // Every key is ours while the field has the focus: Tab must not move the focus away, and no
    // shortcut of the window may take a combination the user is trying to record.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void HotkeyField::keyPressEvent(QKeyEvent* event) {
    event->accept();
    int key = event->key();
    if (key == Qt::Key_Backspace && ModifierBitsOf(event->modifiers()) == 0) {
        SetCode(0);
        emit HotkeyChanged(0);
        return;
    }
    if (key == Qt::Key_Backtab) key = Qt::Key_Tab;  // Shift+Tab
    const VirtualKey* found = KeyOfQtKey(key, event->modifiers() & Qt::KeypadModifier);
    // A lone modifier waits for its key; keys outside the table are not hotkeys.
    if (found == nullptr) return;
    const long long code = ModifierBitsOf(event->modifiers()) | found->code;
    SetCode(code);
    emit HotkeyChanged(code);
}

void HotkeyField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SetRecording(true);
}

void HotkeyField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    SetRecording(false);
}

void HotkeyField::hideEvent(QHideEvent* event) {
    // A window that closes takes no key any more, whether or not the focus was moved first.
    QLineEdit::hideEvent(event);
    SetRecording(false);
}

void HotkeyField::SetRecording(bool recording) {
    if (recording == recording_) return;
    recording_ = recording;
    emit Recording(recording);
}

}  // namespace tessaro

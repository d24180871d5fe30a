#pragma once

#include <QDialog>

#include "platform/Dialogs.h"

class QLineEdit;

namespace tessaro {

// The small input box: the prompt, one field and OK, Cancel and (when offered) "Open URL" at
// fixed places below it. Return confirms, Escape and the close box cancel.
class InputBox : public QDialog {
    Q_OBJECT
  public:
    InputBox(const TextQuestion& question, QWidget* parent);
    // Shows the box until it is answered.
    TextAnswer Ask();

  private:
    const TextQuestion question_;
    QLineEdit* field_ = nullptr;
    bool openUrlPressed_ = false;
};

}  // namespace tessaro

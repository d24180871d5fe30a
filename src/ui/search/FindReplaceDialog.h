#pragma once

#include <QDialog>

#include "ui/search/FindRequest.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessaro {

// The modeless find dialog ("Find") or replace dialog ("Replace") over the main window. Every
// search runs towards the end of the text, so there are no direction buttons. It only reports:
// each button press, and its closing, is one `Requested`. It deletes itself once closed.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { Find, Replace };

    FindReplaceDialog(QWidget* owner, Mode mode, const std::string& findWhat,
                      const std::string& replaceWith);
    // Escape and Cancel close the dialog for good, as its close box does.
    void done(int result) override;

  signals:
    void Requested(const FindRequest& request);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    FindRequest Request(FindRequest::Kind kind) const;
    void AddButton(QPushButton* button, FindRequest::Kind kind);

    QLineEdit* findWhat_ = nullptr;
    QLineEdit* replaceWith_ = nullptr;  // null in the find dialog
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    bool closing_ = false;
};

}  // namespace tessaro

/*
 * Serves as either the Find or the Replace dialog, without blocking its owner. It does no
 * searching itself: each button sends a Requested signal with a FindRequest filled from the fields
 * at that moment. However the dialog is closed, it sends one last request of kind Closed and is
 * then deleted, so a holder must drop its pointer at that point.
 */
#include "ui/search/FindReplaceDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "state/SearchState.h"

namespace tessaro {
namespace {

QLineEdit* TextField(QWidget* parent, const char* name, const std::string& text) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The limit is set before the text, so a longer starting text is cut to it as well.
    field->setMaxLength(kLongestSearchText);
    field->setText(QString::fromStdString(text));
    return field;
}

}  // namespace

FindReplaceDialog::FindReplaceDialog(QWidget* owner, Mode mode, const std::string& findWhat,
                                     const std::string& replaceWith)
    : QDialog(owner) {
    const bool replacing = mode == Mode::Replace;
    setObjectName(replacing ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
    // Qt deletes the dialog after an accepted close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* fields = new QGridLayout;
    findWhat_ = TextField(this, "findWhat", findWhat);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findWhat_);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findWhat_, 0, 1);
    // In Find mode the replaceWith argument is ignored and no second field is made; Request tests
    // the pointer for that reason.
    if (replacing) {
        replaceWith_ = TextField(this, "replaceWith", replaceWith);
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        replaceLabel->setBuddy(replaceWith_);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceWith_, 1, 1);
    }
    wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    wholeWord_->setObjectName(QStringLiteral("wholeWord"));
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    // The check boxes keep rows 2 and 3 in both modes; in Find mode row 1 is simply empty and
    // takes no height.
    fields->addWidget(wholeWord_, 2, 0, 1, 2);
    fields->addWidget(matchCase_, 3, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    auto* findNext = new QPushButton(
        replacing ? QStringLiteral("&Find Next") : QStringLiteral("Find &Next"), this);
    findNext->setObjectName(QStringLiteral("findNext"));
    // Enter in a text field presses this button.
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    AddButton(findNext, FindRequest::Kind::FindNext);
    std::vector<QPushButton*> needText{findNext};
    if (replacing) {
        auto* replace = new QPushButton(QStringLiteral("&Replace"), this);
        replace->setObjectName(QStringLiteral("replace"));
        auto* replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
        replaceAll->setObjectName(QStringLiteral("replaceAll"));
        buttons->addWidget(replace);
        buttons->addWidget(replaceAll);
        AddButton(replace, FindRequest::Kind::Replace);
        AddButton(replaceAll, FindRequest::Kind::ReplaceAll);
        needText.push_back(replace);
        needText.push_back(replaceAll);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(cancel);
    buttons->addStretch();
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    // Nothing can be found for an empty text, so its buttons wait for one.
    const auto enable = [this, needText] {
        // The list is captured by value, since the function runs long after the constructor's own
        // vector is gone.
        for (QPushButton* button : needText) button->setEnabled(!findWhat_->text().isEmpty());
    };
    connect(findWhat_, &QLineEdit::textChanged, this, enable);
    // The starting text was set before the connection was made, so the buttons need this first
    // call to match it.
    enable();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void FindReplaceDialog::AddButton(QPushButton* button, FindRequest::Kind kind) {
    // Only the kind is fixed here; the fields are read at the click.
    connect(button, &QPushButton::clicked, this, [this, kind] { emit Requested(Request(kind)); });
}

FindRequest FindReplaceDialog::Request(FindRequest::Kind kind) const {
    FindRequest request;
    request.kind = kind;
    request.findWhat = findWhat_->text().toStdString();
    if (replaceWith_ != nullptr) request.replaceWith = replaceWith_->text().toStdString();
    request.matchCase = matchCase_->isChecked();
    request.wholeWord = wholeWord_->isChecked();
    return request;
}

// QDialog's accept and reject, and with them the Escape key, end up here. Sending them to close()
// makes them pass through closeEvent and report Closed like the Cancel button. The result code is
// dropped, and QDialog's finished, accepted and rejected signals are not sent.
void FindReplaceDialog::done(int) {
    close();
}

void FindReplaceDialog::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Set before the signal, so a receiver that closes the dialog again while handling it does
        // not cause a second Closed request. The fields can still be read here, because the
        // deletion comes only after the event is accepted.
        closing_ = true;
        emit Requested(Request(FindRequest::Kind::Closed));
    }
    // Closed, never only hidden: the dialog then goes (WA_DeleteOnClose).
    event->accept();
}

}  // namespace tessaro

/*
 * Builds a dialog of fixed size from a TextQuestion and turns the way it is closed into a
 * TextAnswer. The constructor places the widgets by the prompt's width and height; Ask then shows
 * the box and blocks in exec(). OK, Return and "Open URL" all end in accept(), so openUrlPressed_
 * tells the last one apart, while a cancelled box gives back the default text.
 */
#include "platform/qt/InputBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace tessaro {
namespace {

constexpr int kSmallestPromptWidth = 128;
constexpr int kSmallestPromptHeight = 20;
constexpr int kDefaultPromptWidth = 300;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 23;

QPushButton* AddButton(QWidget* box, const QString& caption, int x, int y) {
    auto* button = new QPushButton(caption, box);
    button->setGeometry(x, y, kButtonWidth, kButtonHeight);
    // Inside a QDialog buttons are auto-default, and Return would press one of them as well; this
    // way only the field's returnPressed confirms.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

InputBox::InputBox(const TextQuestion& question, QWidget* parent)
    : QDialog(parent), question_(question) {
    // A width of zero or less means the default 300; a given one is raised to at least 128, so 50
    // becomes 128.
    const int width =
        std::max(question.promptWidth > 0 ? question.promptWidth : kDefaultPromptWidth,
                 kSmallestPromptWidth);
    const int height = std::max(question.promptHeight, kSmallestPromptHeight);
    setWindowTitle(QString::fromStdString(question.title));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(width + 13, height + 75);
    // The position counts only when a prompt width is given too; otherwise the box is placed
    // without it.
    if (question.promptWidth > 0) move(question.x, question.y);

    auto* prompt = new QLabel(QString::fromStdString(question.prompt), this);
    // Keeps a prompt that contains tags from being shown as rich text.
    prompt->setTextFormat(Qt::PlainText);
    prompt->setGeometry(6, 8, width, height);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    field_ = new QLineEdit(QString::fromStdString(question.defaultText), this);
    field_->setObjectName(QStringLiteral("inputBoxField"));
    field_->setGeometry(6, height + 16, width, 20);
    if (question.limit > 0) field_->setMaxLength(question.limit);
    field_->selectAll();
    connect(field_, &QLineEdit::returnPressed, this, &QDialog::accept);

    // For the smallest prompt height, 20, the field covers 36 to 56 and the buttons 64 to 87 in a
    // box 95 high.
    const int buttonsY = height + 44;
    QPushButton* ok = AddButton(this, QStringLiteral("OK"), width / 3, buttonsY);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (question.offerOpenUrl) {
        QPushButton* openUrl = AddButton(this, QStringLiteral("Open URL"), width / 2, buttonsY);
        connect(openUrl, &QPushButton::clicked, this, [this] {
            openUrlPressed_ = true;
            accept();
        });
    }
    QPushButton* cancel = AddButton(this, QStringLiteral("Cancel"), width * 2 / 3, buttonsY);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TextAnswer InputBox::Ask() {
    QApplication::beep();
    show();
    raise();
    activateWindow();
    field_->setFocus();
    if (exec() != QDialog::Accepted) return {question_.defaultText, false};
    return {field_->text().toStdString(), openUrlPressed_};
}

}  // namespace tessaro

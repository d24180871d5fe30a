#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace tessaro {
namespace {

QString ToDisplay(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return shown;
}

DialogAnswer Ask(const std::string& title, const std::string& text,
                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), ToDisplay(text), buttons,
                    QApplication::activeWindow());
    // Texts quote names the user typed; one that looks like markup is still shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        case QMessageBox::Cancel:
            return DialogAnswer::Cancel;
        default:
            return buttons.testFlag(QMessageBox::Cancel) ? DialogAnswer::Cancel : DialogAnswer::No;
    }
}

// "Library files (*.db)|*.db" -> "Library files (*.db)"; a description without its pattern gets it.
QString ToQtFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) return text;
    const QString description = text.left(bar).trimmed();
    const QString pattern = text.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.contains(QLatin1Char('('))) return description;
    return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), ToDisplay(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

DialogAnswer QtDialogs::AskYesNo(const std::string& title, const std::string& text) {
    return Ask(title, text, QMessageBox::Yes | QMessageBox::No);
}

DialogAnswer QtDialogs::AskYesNoCancel(const std::string& title, const std::string& text) {
    return Ask(title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

std::string QtDialogs::AskText(const TextQuestion& question) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(question.title));
    box.setLabelText(ToDisplay(question.prompt));
    box.setTextValue(QString::fromStdString(question.defaultText));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (question.limit > 0)
        if (auto* field = box.findChild<QLineEdit*>()) field->setMaxLength(question.limit);
    if (box.exec() != QDialog::Accepted) return question.defaultText;
    return box.textValue().toStdString();
}

std::string QtDialogs::ChooseFileToOpen(const std::string& title, const std::string& filter,
                                        const std::string& startPath, bool allowNewFile) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       QString::fromStdString(startPath), ToQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(allowNewFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

void LoggingDialogs::Log(const std::string& title, const std::string& text) {
    QFile log(QString::fromStdString(logPath_));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString line = QString::fromStdString(title) + QLatin1Char('\t') + QString::fromStdString(text);
    line.replace(QStringLiteral("\r"), QStringLiteral("\\r"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    log.write((line + QLatin1Char('\n')).toUtf8());
}

void LoggingDialogs::ShowMessage(const std::string& title, const std::string& text) {
    Log(title, text);
    inner_.ShowMessage(title, text);
}

DialogAnswer LoggingDialogs::AskYesNo(const std::string& title, const std::string& text) {
    Log(title, text);
    return inner_.AskYesNo(title, text);
}

DialogAnswer LoggingDialogs::AskYesNoCancel(const std::string& title, const std::string& text) {
    Log(title, text);
    return inner_.AskYesNoCancel(title, text);
}

std::string LoggingDialogs::AskText(const TextQuestion& question) {
    Log(question.title, question.prompt);
    return inner_.AskText(question);
}

std::string LoggingDialogs::ChooseFileToOpen(const std::string& title, const std::string& filter,
                                             const std::string& startPath, bool allowNewFile) {
    Log(title, filter);
    return inner_.ChooseFileToOpen(title, filter, startPath, allowNewFile);
}

}  // namespace tessaro

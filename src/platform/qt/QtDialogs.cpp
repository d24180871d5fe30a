/*
 * Shows message boxes, an input box and file requesters through Qt, each built on the stack and
 * run modally, so a call returns only once the user has answered. Strings arrive and leave as
 * UTF-8 and become QString only in here. The question boxes share one helper that turns the
 * pressed button into an answer; the requesters share the translation of "Description|pattern"
 * filters and an icon provider that outlives them. The logging variants write their line first and
 * then pass the same arguments to the wrapped dialogs, so the line is in the log while the box is
 * still open.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "platform/qt/InputBox.h"
#include "platform/qt/QuietFileIcons.h"

namespace tessaro {
namespace {

// Both two-character line breaks become a single "\n", so that neither shows as an empty line or a
// stray character: "a\r\nb\n\rc" is shown as "a\nb\nc". A "\r" standing alone is left as it is.
QString ToDisplay(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return shown;
}

DialogAnswer Ask(const std::string& title, const std::string& text,
                 QMessageBox::StandardButtons buttons) {
    // The parent is null when no window of the application is active; the box is then a window of
    // its own.
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), ToDisplay(text), buttons,
                    QApplication::activeWindow());
    // Texts quote names the user typed; one that looks like markup is still shown as typed.
    box.setTextFormat(Qt::PlainText);
    // Set before exec(), because changing a window flag hides a widget that is already on screen.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        case QMessageBox::Cancel:
            return DialogAnswer::Cancel;
        // Any other result counts as the most careful answer the box offered: Cancel if it had
        // that button, otherwise No. It can't turn into a Yes.
        default:
            return buttons.testFlag(QMessageBox::Cancel) ? DialogAnswer::Cancel : DialogAnswer::No;
    }
}

// "Library files (*.db)|*.db" -> "Library files (*.db)"; a description without its pattern gets it.
QString ToQtFilter(const QString& description, const QString& pattern) {
    // A "(" anywhere means the description already carries its patterns. The pattern half of the
    // pair is then ignored, and Qt filters by what the brackets hold.
    if (description.contains(QLatin1Char('('))) return description.trimmed();
    // Qt separates patterns by spaces where the filter uses semicolons: "Pictures" with
    // "*.png;*.jpg" becomes "Pictures (*.png *.jpg)".
    return description.trimmed() + QStringLiteral(" (") +
           QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

// Every "Description|pattern" pair of the filter, in Qt's form, in order.
QStringList ToQtFilters(const std::string& filter) {
    // Descriptions sit at even positions and their patterns right after them, hence the steps of
    // two: "Texts|*.txt|All|*" gives "Texts (*.txt)" and "All (*)". A last description without a
    // pattern is taken over unchanged. Entry n always comes from pair n, which ChooseFileToSave()
    // relies on for its index.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        filters << (i + 1 < parts.size() ? ToQtFilter(parts[i], parts[i + 1]) : parts[i]);
    return filters;
}

// What every open requester shares: its filters, icons that never open a file, the open mode.
void MakeOpenRequester(QFileDialog& dialog, const std::string& filter, QuietFileIcons& icons) {
    dialog.setNameFilters(ToQtFilters(filter));
    UseQuietFileIcons(dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
}

}  // namespace

namespace {

// For boxes that only tell something: there is one button, and the result of exec() is dropped
// because pressing Ok and closing the box mean the same.
void ShowBox(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    QMessageBox box(icon, QString::fromStdString(title), ToDisplay(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& title, const std::string& text) {
    ShowBox(QMessageBox::NoIcon, title, text);
}

void QtDialogs::ShowInformation(const std::string& title, const std::string& text) {
    ShowBox(QMessageBox::Information, title, text);
}

DialogAnswer QtDialogs::AskYesNo(const std::string& title, const std::string& text) {
    return Ask(title, text, QMessageBox::Yes | QMessageBox::No);
}

DialogAnswer QtDialogs::AskYesNoCancel(const std::string& title, const std::string& text) {
    return Ask(title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TextAnswer QtDialogs::AskText(const TextQuestion& question) {
    InputBox box(question, QApplication::activeWindow());
    return box.Ask();
}

std::string QtDialogs::ChooseFileToOpen(const std::string& title, const std::string& filter,
                                        const std::string& startPath, bool allowNewFile) {
    // Declared before the dialog so that it is destroyed after it: the dialog keeps only a pointer
    // to the icons.
    QuietFileIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       QString::fromStdString(startPath));
    MakeOpenRequester(dialog, filter, icons);
    // AnyFile also accepts a typed name that doesn't exist yet; ExistingFile keeps the requester
    // open until the name is that of a real file.
    dialog.setFileMode(allowNewFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The empty string tells the caller that nothing was chosen. The second test protects first(),
    // which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::vector<std::string> QtDialogs::ChooseFilesToOpen(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& startPath) {
    QuietFileIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       QString::fromStdString(startPath));
    MakeOpenRequester(dialog, filter, icons);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    std::vector<std::string> chosen;
    // A cancelled requester gives an empty list, so callers need no separate sign for it.
    if (dialog.exec() != QDialog::Accepted) return chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(file.toStdString());
    return chosen;
}

SaveFileChoice QtDialogs::ChooseFileToSave(const std::string& title, const std::string& filter,
                                           const std::string& defaultPath) {
    // Used only to split the path into folder and name; the file need not exist.
    const QFileInfo offered(QString::fromStdString(defaultPath));
    QuietFileIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title));
    UseQuietFileIcons(dialog, icons);
    const QStringList filters = ToQtFilters(filter);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks about replacing a file, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A bare name such as "notes.db" has the path ".", which says nothing about where to save, so
    // the dialog keeps its own starting folder. With "/data/notes.db" it opens in "/data".
    if (!offered.path().isEmpty() && offered.path() != QStringLiteral("."))
        dialog.setDirectory(offered.path());
    // A name with "*" is a pattern such as "*.db", not a file to offer, so the name field is left
    // alone.
    if (!offered.fileName().contains(QLatin1Char('*'))) dialog.selectFile(offered.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The picked filter is found again by its text, giving its position counted from 0: with
    // "A|*.a|B|*.b", picking "B (*.b)" gives 1. Of two equal entries the first one counts, and a
    // text not in the list (-1) is reported as 0.
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return {dialog.selectedFiles().first().toStdString(), index < 0 ? 0 : index};
}

void LoggingDialogs::Log(const std::string& title, const std::string& text) {
    QFile log(QString::fromStdString(logPath_));
    // A log that can't be opened is passed over silently, so the dialog itself still appears. The
    // file is opened for each entry and closed on return, which puts the line on disk before the
    // box blocks.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString line = QString::fromStdString(title) + QLatin1Char('\t') + QString::fromStdString(text);
    // Line breaks are written out as backslash sequences so that one box stays on one line,
    // whatever its text holds.
    line.replace(QStringLiteral("\r"), QStringLiteral("\\r"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    log.write((line + QLatin1Char('\n')).toUtf8());
}

void LoggingDialogs::ShowMessage(const std::string& title, const std::string& text) {
    Log(title, text);
    inner_.ShowMessage(title, text);
}

void LoggingDialogs::ShowInformation(const std::string& title, const std::string& text) {
    Log(title, text);
    inner_.ShowInformation(title, text);
}

DialogAnswer LoggingDialogs::AskYesNo(const std::string& title, const std::string& text) {
    Log(title, text);
    return inner_.AskYesNo(title, text);
}

DialogAnswer LoggingDialogs::AskYesNoCancel(const std::string& title, const std::string& text) {
    Log(title, text);
    return inner_.AskYesNoCancel(title, text);
}

TextAnswer LoggingDialogs::AskText(const TextQuestion& question) {
    // Only the question is logged; what the user types in reply is not.
    Log(question.title, question.prompt);
    return inner_.AskText(question);
}

std::string LoggingDialogs::ChooseFileToOpen(const std::string& title, const std::string& filter,
                                             const std::string& startPath, bool allowNewFile) {
    // A requester has no text, so its filter takes that place, in the caller's
    // "Description|pattern" form and not in Qt's.
    Log(title, filter);
    return inner_.ChooseFileToOpen(title, filter, startPath, allowNewFile);
}

std::vector<std::string> LoggingDialogs::ChooseFilesToOpen(const std::string& title,
                                                           const std::string& filter,
                                                           const std::string& startPath) {
    Log(title, filter);
    return inner_.ChooseFilesToOpen(title, filter, startPath);
}

SaveFileChoice LoggingDialogs::ChooseFileToSave(const std::string& title, const std::string& filter,
                                                const std::string& defaultPath) {
    Log(title, filter);
    return inner_.ChooseFileToSave(title, filter, defaultPath);
}

}  // namespace tessaro

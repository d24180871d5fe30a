// The program and folder requesters and the colour chooser of QtDialogs (and their log lines).
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "platform/qt/QtDialogs.h"
#include "platform/qt/QuietFileIcons.h"

namespace tessaro {
namespace {

// Lets folders and the files we may execute through: the programs a user can pick.
class ProgramFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr) return true;
        // A fresh look at the file: the model learns permissions later, in the background.
        const QFileInfo file(files->filePath(files->index(row, 0, parent)));
        return file.isDir() || (file.isFile() && file.isExecutable());
    }
};

}  // namespace

std::string QtDialogs::ChooseProgram(const std::string& title, const std::string& startPath) {
    // The start may be a program chosen before, a folder, or a name that is no path at all.
    const QFileInfo start(QString::fromStdString(startPath));
    const QString folder = start.isFile()  ? start.absolutePath()
                           : start.isDir() ? start.absoluteFilePath()
                                           : QString();
    QuietFileIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Programs are the files we may execute; folders stay listed so the user can get to them.
    // The desktop's own requester (a portal) would take no such filter: Qt's dialog it is.
    UseQuietFileIcons(dialog, icons);
    dialog.setProxyModel(new ProgramFilter(&dialog));
    dialog.setNameFilter(QStringLiteral("Programs (*)"));
    if (start.isFile()) dialog.selectFile(start.absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::string QtDialogs::ChooseFolder(const std::string& title, const std::string& startPath) {
    QuietFileIcons icons;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       QString::fromStdString(startPath));
    UseQuietFileIcons(dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::optional<Rgb> QtDialogs::ChooseColour(const Rgb& initial,
                                           const std::vector<Rgb>& customColours) {
    for (std::size_t index = 0;
         index < customColours.size() && static_cast<int>(index) < QColorDialog::customCount();
         ++index) {
        const Rgb& colour = customColours[index];
        QColorDialog::setCustomColor(static_cast<int>(index),
                                     QColor(colour.red, colour.green, colour.blue));
    }
    QColorDialog dialog(QColor(initial.red, initial.green, initial.blue),
                        QApplication::activeWindow());
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return Rgb{chosen.red(), chosen.green(), chosen.blue()};
}

std::string LoggingDialogs::ChooseProgram(const std::string& title, const std::string& startPath) {
    Log(title, startPath);
    return inner_.ChooseProgram(title, startPath);
}

std::string LoggingDialogs::ChooseFolder(const std::string& title, const std::string& startPath) {
    Log(title, startPath);
    return inner_.ChooseFolder(title, startPath);
}

std::optional<Rgb> LoggingDialogs::ChooseColour(const Rgb& initial,
                                                const std::vector<Rgb>& customColours) {
    Log("colour", "");
    return inner_.ChooseColour(initial, customColours);
}

}  // namespace tessaro

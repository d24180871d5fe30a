// The real requesters of QtDialogs, offscreen: the program requester lists folders and programs
// only and starts at the program chosen before; the colour chooser offers the custom colours and
// tells a cancel from a choice.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <set>

#include "platform/qt/QtDialogs.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

// Runs `inspect` on the dialog once it is up (the dialogs run their own event loop).
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspect(*dialog);
    });
}

// Events are handled until `done` holds; the file model reads folders in the background.
void HandleEventsUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 2000 && !done(); ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The names the dialog's file list shows.
std::set<std::string> ListedNames(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    std::set<std::string> names;
    if (view == nullptr) return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names.insert(view->model()->index(row, 0, root).data().toString().toStdString());
    return names;
}

TEST(QtDialogsTest, ProgramRequesterListsFoldersAndProgramsOnly) {
    test::TempFolder folder;
    const QString base = QString::fromStdString(folder.Path());
    test::WriteFile(folder.File("editor"), "#!/bin/sh\n");
    QFile::setPermissions(base + "editor", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::WriteFile(folder.File("notes.txt"), "not a program\n");
    QDir(base).mkdir(QStringLiteral("tools"));

    QtDialogs dialogs;
    std::set<std::string> listed;
    QString title;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // Every file has been read once the model holds all three.
        HandleEventsUntil([&] { return files->rowCount(files->index(base.chopped(1))) == 3; });
        listed = ListedNames(dialog);
        dialog.selectFile(base + "editor");
        static_cast<QDialog&>(dialog).accept();  // as the Open button does
    });
    // The requester starts at a program chosen before.
    const std::string chosen =
        dialogs.ChooseProgram(" Please select an Editor ", folder.File("editor"));
    EXPECT_EQ(title, QStringLiteral(" Please select an Editor "));
    EXPECT_EQ(listed, (std::set<std::string>{"editor", "tools"}));
    EXPECT_EQ(chosen, folder.File("editor"));

    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.ChooseProgram(" Please select an Editor ", "write"), "");
}

TEST(QtDialogsTest, ColourChooserOffersTheCustomColours) {
    QtDialogs dialogs;
    const std::vector<Rgb> custom = {{255, 228, 225}, {0, 191, 191}, {248, 248, 255}};
    QColor initial;
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
        initial = dialog.currentColor();
        dialog.reject();
    });
    EXPECT_EQ(dialogs.ChooseColour(Rgb{103, 198, 255}, custom), std::nullopt);
    EXPECT_EQ(initial, QColor(103, 198, 255));
    for (std::size_t index = 0; index < custom.size(); ++index)
        EXPECT_EQ(QColorDialog::customColor(static_cast<int>(index)),
                  QColor(custom[index].red, custom[index].green, custom[index].blue));

    WhenShown<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0, 191, 191));
        dialog.accept();
    });
    EXPECT_EQ(dialogs.ChooseColour(Rgb{103, 198, 255}, custom), (Rgb{0, 191, 191}));
}

}  // namespace
}  // namespace tessaro

#include "ui/window/MainLayout.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/SetsList.h"

namespace tessaro {

MainLayout::MainLayout(MainControls& controls, QObject* parent)
    : QObject(parent), controls_(controls) {
    controls_.client->installEventFilter(this);
    pageArea_ = controls_.viewerPanel->findChild<QStackedWidget*>();
    if (pageArea_ != nullptr) pageArea_->installEventFilter(this);
    // The page area's own resize may pass while following_ is still false, so the contents are
    // fitted here explicitly.
    connect(controls_.splitter, &QSplitter::splitterMoved, this, [this] {
        following_ = true;
        if (pageArea_ != nullptr) FitPageContents(pageArea_->size());
    });
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (watched == controls_.client) {
            if (size != kInitialClientSize) following_ = true;
            if (following_) FitSplitter(size);
        } else if (watched == pageArea_ && following_) {
            FitPageContents(size);
        }
    }
    // The event is only observed; the widget still handles it itself.
    return QObject::eventFilter(watched, event);
}

void MainLayout::FitSplitter(const QSize& client) {
    QSplitter* splitter = controls_.splitter;
    // At 700 x 525 this gives 570 x 470, the size from CreateControls.
    splitter->resize(qMax(0, client.width() - 130), qMax(0, client.height() - 55));
}

void MainLayout::FitPageContents(const QSize& page) {
    const int width = page.width();
    const int height = page.height();
    const QSize contents(qMax(0, width - 16), qMax(0, height - 16));
    controls_.textEditor->resize(contents);
    controls_.pictureBox->resize(contents);
    controls_.webView->resize(contents);
    controls_.setsList->setColumnWidth(0, 200);
    controls_.setsList->resize(qMax(0, width - 250), qMax(0, height - 16));
    for (ButtonId id : {ButtonId::ChangeActiveSet, ButtonId::CreateNewSet, ButtonId::OpenTargetSet,
                        ButtonId::DeleteSet}) {
        PictureButton* button = controls_.Button(id);
        // At 142 pixels wide, the buttons end 18 pixels before the right edge.
        button->move(width - 160, button->y());
    }
}

}  // namespace tessaro

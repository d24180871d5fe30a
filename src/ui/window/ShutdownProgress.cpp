/*
 * Builds a fixed-size borderless window by absolute geometry, then drives its bar from a timer, so
 * it moves only while its thread runs an event loop. The flag is read through a stored reference
 * and must outlive the window. Seeing it set ends the timer but does not close the window.
 */
#include "ui/window/ShutdownProgress.h"

#include <QGuiApplication>
#include <QScreen>

#include "base/FixedNames.h"
#include "base/Palette.h"

namespace tessaro {

ShutdownProgress::ShutdownProgress(const std::atomic<int>& done)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      done_(done),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("shutdownProgress"));
    setWindowTitle(QString::fromUtf8(names::appName));
    // Titled like the message boxes, but it takes no answer.
    setWindowRole(QStringLiteral("progress"));
    setFixedSize(122, 60);
    // A thin border around a pale yellow face.
    setStyleSheet(QStringLiteral("ShutdownProgress { border: 1px solid black; }"));
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, palette::colourPaleYellow);
    setPalette(face);

    label_->setGeometry(0, 2, 120, 32);
    label_->setAlignment(Qt::AlignCenter);
    label_->setText(QStringLiteral("Tessaro\nShutting Down"));
    bar_->setGeometry(0, 35, 120, 15);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; }"
                                       "QProgressBar::chunk { background: %2; }")
                            .arg(palette::colourPaleYellow.name(), palette::colourCyan.name()));

    // QRect::right() and bottom() name the last pixel inside, hence the + 1. With a work area of
    // 1920 x 1080 at the origin the window goes to 1788, 1020: 10 pixels free at its right, none
    // below.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        move(work.right() + 1 - 132, work.bottom() + 1 - 60);
    }
    label_->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                              .arg(palette::colourBlue.name(), palette::colourPaleYellow.name()));
    label_->setText(QStringLiteral("Tessaro\nWriting Data Base"));

    connect(&timer_, &QTimer::timeout, this, &ShutdownProgress::Advance);
    timer_.start(15);
}

void ShutdownProgress::Advance() {
    const int next = bar_->value() >= 100 ? 1 : bar_->value() + 1;
    bar_->setValue(next);
    // A flag set in mid-sweep, say at 40, is acted on only when the bar reaches 100, so the bar
    // stops full.
    if (next == 100 && done_.load() == 1) timer_.stop();
}

}  // namespace tessaro

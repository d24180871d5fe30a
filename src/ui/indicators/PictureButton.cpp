/*
 * Paints a button from a single image, which is either set by SetPicture or drawn by
 * DrawButtonCaption. Both replace or change `picture_` and ask for an update; paintEvent later
 * centres the image and adds the edge.
 */
#include "ui/indicators/PictureButton.h"

#include <QFontMetrics>
#include <QPainter>

namespace tessaro {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    // A click leaves the keyboard focus where it was, for example in the text editor.
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QSize PictureButton::sizeHint() const {
    return picture_.isNull() ? QSize(32, 32) : picture_.size();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    if (!picture_.isNull()) {
        // A picture 32 wide on a button 40 wide starts at 4; one larger than the button gets a
        // negative corner and is cut on both sides.
        const QPoint corner((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
        // A pressed button shows its picture one pixel further down and to the right.
        painter.drawImage(corner + (isDown() ? QPoint(1, 1) : QPoint()), picture_);
    }
    // A thin raised edge, sunken while pressed, so a caption reads as a button.
    const QColor light(255, 255, 255, 170);
    const QColor dark(0, 0, 0, 110);
    painter.setPen(isDown() ? dark : light);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    // Swapping the two colours while the button is down turns the raised edge into a sunken one.
    painter.setPen(isDown() ? light : dark);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}

void DrawButtonCaption(PictureButton& button, const std::string& caption, const QColor& fore,
                       const QColor& back, const QFont& font) {
    const int width = button.width();
    const int height = button.height();
    // An existing picture is reused in its old size, even after the button was resized.
    if (button.picture_.isNull()) button.picture_ = QImage(width, height, QImage::Format_RGB32);
    QImage& picture = button.picture_;
    picture.fill(back);

    const QString whole = QString::fromStdString(caption);
    const QString shown = whole.section(QLatin1Char('|'), 0, 0);
    const int parts = static_cast<int>(whole.count(QLatin1Char('|'))) + 1;
    QPainter painter(&picture);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // A text 60 wide on a picture 100 wide starts at 20.
    const int left = (picture.width() - metrics.horizontalAdvance(shown)) / 2;
    const int top = (picture.height() - parts * metrics.height()) / 2;
    painter.setPen(fore);
    // drawText takes the baseline, not the top, hence the added ascent.
    painter.drawText(QPoint(left, top + metrics.ascent()), shown);
    painter.end();

    // Remembered so that UseShortCaptions can recognise the caption and draw another in the same
    // look; SetPicture leaves these values alone.
    button.caption_ = shown.toStdString();
    button.fore_ = fore;
    button.back_ = back;
    button.font_ = font;
    button.update();
}

}  // namespace tessaro

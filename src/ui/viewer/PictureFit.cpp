/*
 * Shrinks a picture in proportion and paints it in the middle of a canvas of the requested size.
 */
#include "ui/viewer/PictureFit.h"

#include <QPainter>
#include <cmath>

namespace tessaro {

QImage FitPicture(const QImage& picture, int width, int height, const QColor& background) {
    // Single precision, as the sizes have always been computed.
    float w = static_cast<float>(picture.width());
    float h = static_cast<float>(picture.height());
    if (static_cast<float>(width) < w) {
        const float factor = static_cast<float>(width) / w;
        w *= factor;
        h *= factor;
    }
    // Tests the height left by the width step: 1060 x 680 into 530 x 170 becomes 530 x 340, then
    // 265 x 170, drawn at 133, 0.
    if (static_cast<float>(height) < h) {
        const float factor = static_cast<float>(height) / h;
        w *= factor;
        h *= factor;
    }
    const int fittedWidth = static_cast<int>(std::lround(w));
    const int fittedHeight = static_cast<int>(std::lround(h));

    QImage fitted(width, height, QImage::Format_RGB888);
    fitted.fill(background);
    // A very thin picture can round to nothing: 2000 x 1 at width 530 has height 0.265, so only
    // the background is returned.
    if (fittedWidth <= 0 || fittedHeight <= 0) return fitted;
    const QImage scaled = fittedWidth == picture.width() && fittedHeight == picture.height()
                              ? picture
                              : picture.scaled(fittedWidth, fittedHeight, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
    QPainter painter(&fitted);
    painter.drawImage(width / 2 - fittedWidth / 2, height / 2 - fittedHeight / 2, scaled);
    return fitted;
}

}  // namespace tessaro

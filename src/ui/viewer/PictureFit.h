#pragma once

#include <QColor>
#include <QImage>

namespace tessaro {

// A new width x height picture of `background` with `picture` scaled down to fit (never
// enlarged) and centred.
QImage FitPicture(const QImage& picture, int width, int height, const QColor& background);

}  // namespace tessaro

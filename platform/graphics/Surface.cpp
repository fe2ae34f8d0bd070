#include "ombrel/platform/graphics/Surface.h"

#include <algorithm>

namespace vcl {

QImage NewSurface(int width, int height, qreal ratio) {
    QImage image(DeviceCoord(width, ratio), DeviceCoord(height, ratio), QImage::Format_RGB32);
    if (!image.isNull()) image.setDevicePixelRatio(ratio);
    return image;
}

int LogicalWidth(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return ratio == 1.0 ? image.width() : static_cast<int>(std::llround(image.width() / ratio));
}

int LogicalHeight(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    return ratio == 1.0 ? image.height() : static_cast<int>(std::llround(image.height() / ratio));
}

bool FillLogical(QImage& image, const TRect& rect, uint32_t argb) {
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, LogicalWidth(image));
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, LogicalHeight(image));
    if (left >= right || top >= bottom) return false;
    const qreal ratio = image.devicePixelRatio();
    const int x0 = DeviceCoord(left, ratio), x1 = std::min(DeviceCoord(right, ratio), image.width());
    const int y0 = DeviceCoord(top, ratio), y1 = std::min(DeviceCoord(bottom, ratio), image.height());
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        std::fill(line + x0, line + x1, argb);
    }
    return true;
}

uint32_t LogicalPixel(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return reinterpret_cast<const uint32_t*>(image.constScanLine(DeviceCoord(y, ratio)))[DeviceCoord(x, ratio)];
}

}  // namespace vcl

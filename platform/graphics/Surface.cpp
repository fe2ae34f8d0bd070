#include "ombrel/platform/graphics/Surface.h"

#include <algorithm>
#include <cstdint>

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

TRect LogicalBounds(const QImage& image) {
    const QPoint origin = image.offset();
    return Rect(origin.x(), origin.y(), origin.x() + LogicalWidth(image), origin.y() + LogicalHeight(image));
}

bool FillSurface(QImage& image, const TRect& rect, uint32_t argb) {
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

bool FillLogical(QImage& image, const TRect& rect, uint32_t argb) {
    const QPoint origin = image.offset();
    if (origin.isNull()) return FillSurface(image, rect, argb);
    // Into the surface's own pixels; in 64 bits the subtraction cannot overflow.
    const auto local = [](int v, int o) {
        return static_cast<int>(std::clamp<int64_t>(int64_t(v) - o, -1, INT32_MAX));
    };
    return FillSurface(image,
                       Rect(local(rect.Left, origin.x()), local(rect.Top, origin.y()), local(rect.Right, origin.x()),
                            local(rect.Bottom, origin.y())),
                       argb);
}

uint32_t LogicalPixel(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    const QPoint origin = image.offset();
    return reinterpret_cast<const uint32_t*>(
        image.constScanLine(DeviceCoord(y - origin.y(), ratio)))[DeviceCoord(x - origin.x(), ratio)];
}

void AlignPainter(QPainter& painter, const QImage& image) {
    if (!image.offset().isNull()) painter.translate(-image.offset());
}

}  // namespace vcl

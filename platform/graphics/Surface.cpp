#include "ombrel/platform/graphics/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vcl {

QImage NewSurface(int width, int height, qreal ratio) {
    QImage image(DeviceCoord(width, ratio), DeviceCoord(height, ratio), QImage::Format_RGB32);
    if (!image.isNull()) image.setDevicePixelRatio(ratio);
    return image;
}

QImage ResizeSurface(const QImage& old, const TRect& part, qreal ratio, uint32_t fill) {
    QImage resized = NewSurface(part.Width(), part.Height(), ratio);
    if (resized.isNull()) return resized;
    const QPoint origin(part.Left, part.Top);
    const bool keep = !old.isNull() && old.devicePixelRatio() == ratio;
    if (keep && (ratio != std::floor(ratio) || old.format() != resized.format())) {
        // Logical and device offsets differ by rounding at such ratios: Qt's painter places it.
        resized.fill(fill);
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(old.offset() - origin, old);
        resized.setOffset(origin);
        return resized;
    }
    // Rows: what both cover is copied, the rest filled; at a whole ratio device offsets are
    // the logical ones times the ratio.
    const int scale = static_cast<int>(ratio);
    QRect kept;
    QPoint shift;  // device offset of the old image's first pixel in the new one
    if (keep) {
        shift = (old.offset() - origin) * scale;
        kept = resized.rect() & old.rect().translated(shift);
    }
    uchar* const to = resized.bits();
    const qsizetype toStride = resized.bytesPerLine();
    const uchar* const from = keep ? old.constBits() : nullptr;
    const qsizetype fromStride = keep ? old.bytesPerLine() : 0;
    const int width = resized.width();
    for (int y = 0; y < resized.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(to + y * toStride);
        if (kept.isEmpty() || y < kept.top() || y > kept.bottom()) {
            std::fill(line, line + width, fill);
            continue;
        }
        std::fill(line, line + kept.left(), fill);
        std::memcpy(line + kept.left(), from + (y - shift.y()) * fromStride + (kept.left() - shift.x()) * 4,
                    static_cast<size_t>(kept.width()) * 4);
        std::fill(line + kept.right() + 1, line + width, fill);
    }
    resized.setOffset(origin);
    return resized;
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
    // One detach for the whole fill, not one per row.
    uchar* const bits = image.bits();
    if (!bits) return false;
    const qsizetype stride = image.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(bits + y * stride);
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

/*
 * Draws fills, lines, single pixels and pictures into a 32-bit image, and measures text in the
 * current font. Each drawing call first asks for the surface, which is either the image given at
 * construction or one the target supplies on demand, and does nothing when there is none. After
 * drawing it reports back, so that a target can show the result. Pixels are written straight into
 * the scan lines, so clipping to the image happens here.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace vcl {

// Swaps the byte order, since TColor keeps red in the low byte and QRgb keeps blue there: 0x332211
// becomes 0xFF112233, with alpha forced to opaque.
uint32_t ToQRgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

namespace {

TColor FromQRgb(QRgb pixel) {
    return TColor(qRed(pixel)) | (TColor(qGreen(pixel)) << 8) | (TColor(qBlue(pixel)) << 16);
}

}  // namespace

TCanvas::TCanvas(ICanvasTarget* target) : FTarget(target) {}
TCanvas::TCanvas(QImage* image) : FImage(image) {}
TCanvas::~TCanvas() = default;

QImage* TCanvas::Surface() {
    if (FImage) return FImage->isNull() ? nullptr : FImage;
    return FTarget ? FTarget->AcquireSurface() : nullptr;
}

void TCanvas::Drawn() {
    if (FTarget) FTarget->SurfaceDrawn();
}

void TCanvas::FillRect(const TRect& rect) {
    if (FBrush.Style() == bsClear) return;
    QImage* image = Surface();
    if (!image) return;
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, image->width());
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, image->height());
    // An empty or fully clipped rectangle must stop here, because std::fill needs left not to
    // exceed right.
    if (left >= right || top >= bottom) return;
    const uint32_t rgb = ToQRgb(FBrush.Color());
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image->scanLine(y));
        std::fill(line + left, line + right, rgb);
    }
    Drawn();
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::Plot(QImage& image, int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = rgb;
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    // The pen moves even when there is no surface, so a following LineTo still starts at the right
    // point.
    FPenPos = {x, y};
    QImage* image = Surface();
    if (!image) return;
    const uint32_t rgb = ToQRgb(FPen.Color());
    // Bresenham from the start point, stopping one short of the end point.
    int x0 = from.X, y0 = from.Y;
    // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the pixels set are (0,0),
    // (1,0) and (2,1).
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    while (x0 != x || y0 != y) {
        Plot(*image, x0, y0, rgb);
        const int e2 = 2 * error;
        if (e2 >= dy) { error += dy; x0 += sx; }
        if (e2 <= dx) { error += dx; y0 += sy; }
    }
    Drawn();
}

TColor TCanvas::Pixels(int x, int y) {
    QImage* image = Surface();
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height()) return clInvalid;
    return FromQRgb(reinterpret_cast<const uint32_t*>(image->constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    QImage* image = Surface();
    if (!image) return;
    Plot(*image, x, y, ToQRgb(color));
    Drawn();
}

void TCanvas::DrawImage(int x, int y, const QImage& picture, bool enabled) {
    QImage* image = Surface();
    if (!image || picture.isNull()) return;
    QPainter painter(image);
    if (enabled) {
        painter.drawImage(x, y, picture);
    } else {
        // The conversion works on a copy, leaving the caller's picture untouched, and gives
        // straight alpha that can be halved below (255 becomes 127).
        QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < grey.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(row));
            for (int col = 0; col < grey.width(); ++col) {
                const int g = qGray(line[col]);
                line[col] = qRgba(g, g, g, qAlpha(line[col]) / 2);
            }
        }
        painter.drawImage(x, y, grey);
    }
    painter.end();
    Drawn();
}

int TCanvas::TextWidth(const std::string& text) {
    return QFontMetrics(FFont.ToQFont()).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) { return QFontMetrics(FFont.ToQFont()).height(); }

}  // namespace vcl

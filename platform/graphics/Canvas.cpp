#include "ombrel/platform/graphics/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "ombrel/platform/graphics/Surface.h"

namespace vcl {

uint32_t ToQRgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

namespace {

bool PtInBounds(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

TColor FromQRgb(QRgb pixel) {
    return TColor(qRed(pixel)) | (TColor(qGreen(pixel)) << 8) | (TColor(qBlue(pixel)) << 16);
}

}  // namespace

namespace {

TCanvas::TBatch* RunningBatch = nullptr;  // drawing happens on the GUI thread only
const TCanvas::TBatch* EndingBatch = nullptr;  // the batch whose drawing its target is hearing of

}  // namespace

TCanvas::TBatch::TBatch(TCanvas& canvas) : FCanvas(canvas), FOuter(RunningBatch) { RunningBatch = this; }

namespace {

// Whether every piece is a line a pixel wide along one of the edges of `bounds`.
bool OnBorder(const TRect* pieces, int count, const TRect& bounds) {
    if (count < 1) return false;
    for (int i = 0; i < count; ++i) {
        const TRect& r = pieces[i];
        const bool column = r.Right - r.Left == 1 && (r.Left == bounds.Left || r.Left == bounds.Right - 1);
        const bool row = r.Bottom - r.Top == 1 && (r.Top == bounds.Top || r.Top == bounds.Bottom - 1);
        if (!column && !row) return false;
    }
    return true;
}

}  // namespace

TCanvas::TBatch::~TBatch() {
    RunningBatch = FOuter;
    if (!FAny) return;
    const TBatch* const was = std::exchange(EndingBatch, this);
    FCanvas.Report(FAnywhere, FDrawn);  // to an outer batch of the same canvas, if any
    EndingBatch = was;
}

bool TCanvas::DrawnAsFrame() const {
    const TBatch* batch = EndingBatch;
    return batch && &batch->FCanvas == this && !batch->FAnywhere && batch->FPieceCount <= TBatch::MaxPieces &&
           OnBorder(batch->FPieces, batch->FPieceCount, batch->FDrawn);
}

TCanvas::TBatch* TCanvas::Batch() const {
    return RunningBatch && &RunningBatch->FCanvas == this ? RunningBatch : nullptr;
}

TCanvas::TCanvas(ICanvasTarget* target) : FTarget(target) {}
TCanvas::TCanvas(QImage* image) : FImage(image) {}
TCanvas::~TCanvas() = default;

QImage* TCanvas::Surface() {
    if (FImage) return FImage->isNull() ? nullptr : FImage;
    if (!FTarget) return nullptr;
    TBatch* batch = Batch();
    if (batch && batch->FImage) return batch->FImage;
    QImage* image = FTarget->AcquireSurface();
    if (batch) batch->FImage = image;
    return image;
}

void TCanvas::RestoreState(const TState& state) {
    FPen = state.Pen;
    FBrush = state.Brush;
    FFont.Assign(state.Font);
    FPenPos = state.PenPos;
}

void TCanvas::Drawn() { Report(true, {}); }

void TCanvas::Drawn(const TRect& where) { Report(!(where.Right > where.Left && where.Bottom > where.Top), where); }

void TCanvas::TBatch::Add(const TRect& where) {
    if (FPieceCount < MaxPieces) FPieces[FPieceCount] = where;
    if (FPieceCount <= MaxPieces) ++FPieceCount;
    if (!FAny) FDrawn = where;
    else
        FDrawn = Rect(std::min(FDrawn.Left, where.Left), std::min(FDrawn.Top, where.Top),
                      std::max(FDrawn.Right, where.Right), std::max(FDrawn.Bottom, where.Bottom));
    FAny = true;
}

void TCanvas::Report(bool anywhere, const TRect& where) {
    if (!FTarget) return;
    if (TBatch* batch = Batch()) {
        if (anywhere) {
            batch->FAnywhere = true;
            batch->FAny = true;
        } else {
            batch->Add(where);
        }
        return;
    }
    FTarget->SurfaceDrawn(anywhere ? TRect{} : where);
}

void TCanvas::FillRect(const TRect& rect) {
    if (FBrush.Style() == bsClear) return;
    QImage* image = Surface();
    if (image && FillLogical(*image, rect, ToQRgb(FBrush.Color()))) Drawn(rect);
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::Plot(QImage& image, int x, int y, uint32_t rgb) { FillLogical(image, Rect(x, y, x + 1, y + 1), rgb); }

namespace {

// FillSurface for the runs of a line, telling whether any pixel changed: the rows through one
// pointer, as the controls' lines are mostly one pixel wide, where looking each row up in the
// image costs more than its pixels.
// `width` and `height` are the image's logical size.
bool FillRun(QImage& image, const TRect& rect, uint32_t argb, int width, int height) {
    const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width);
    const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height);
    if (left >= right || top >= bottom) return false;
    const qreal ratio = image.devicePixelRatio();
    const int x0 = DeviceCoord(left, ratio), x1 = std::min(DeviceCoord(right, ratio), image.width());
    const int y0 = DeviceCoord(top, ratio), y1 = std::min(DeviceCoord(bottom, ratio), image.height());
    if (x0 >= x1 || y0 >= y1) return false;
    const qsizetype stride = image.bytesPerLine();
    uchar* row = image.bits() + y0 * stride;
    // Every pixel is written, changed or not: storing the same value costs less than a branch
    // on each pixel, and a row's loop then runs several pixels a step.
    uint32_t changed = 0;
    if (x1 - x0 == 1) {  // a vertical line: one pixel a row
        for (uchar* const end = row + (y1 - y0) * stride; row != end; row += stride) {
            auto* pixel = reinterpret_cast<uint32_t*>(row) + x0;
            changed |= *pixel ^ argb;
            *pixel = argb;
        }
        return changed != 0;
    }
    for (int y = y0; y < y1; ++y, row += stride) {
        uint32_t* const line = reinterpret_cast<uint32_t*>(row);
        for (int x = x0; x < x1; ++x) {
            changed |= line[x] ^ argb;
            line[x] = argb;
        }
    }
    return changed != 0;
}

// Cuts the segment to the box (Liang-Barsky); false when it misses the box altogether.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

using TRows = TCanvas::TBatch::TRows;

TRows RowsOf(QImage& image) { return {image.bits(), image.bytesPerLine(), image.width(), image.height(), image.offset()}; }

// A horizontal or vertical line on a surface at ratio 1, the lines of every outline and frame:
// the pixels from the start up to, not including, the end, cut to the surface and written
// straight to its rows. The same pixels as the general rasteriser below, for less of the set-up
// that a short line would otherwise mostly consist of. False for any other line; otherwise
// `lit` is what changed, in the drawing's coordinates, empty when nothing did.
bool StraightLine(const TRows& rows, TPoint from, TPoint to, uint32_t argb, TRect& lit) {
    const bool across = from.Y == to.Y, down = from.X == to.X;
    if (across == down) return false;
    lit = {};
    const QPoint origin = rows.Origin;
    // In the surface's own pixels; in 64 bits the ends may lie anywhere in the int range.
    const int64_t x0 = int64_t(from.X) - origin.x(), y0 = int64_t(from.Y) - origin.y();
    const int64_t x1 = int64_t(to.X) - origin.x(), y1 = int64_t(to.Y) - origin.y();
    const int64_t along0 = across ? x0 : y0, along1 = across ? x1 : y1, at = across ? y0 : x0;
    const int64_t size = across ? rows.Width : rows.Height, side = across ? rows.Height : rows.Width;
    if (at < 0 || at >= side) return true;
    const int64_t first = std::max<int64_t>(along0 < along1 ? along0 : along1 + 1, 0);
    const int64_t last = std::min<int64_t>(along0 < along1 ? along1 - 1 : along0, size - 1);
    if (first > last) return true;
    const qsizetype stride = rows.Stride;
    uchar* const bits = rows.Bits;
    uint32_t changed = 0;
    if (across) {
        uint32_t* const line = reinterpret_cast<uint32_t*>(bits + at * stride);
        for (int64_t i = first; i <= last; ++i) {
            changed |= line[i] ^ argb;
            line[i] = argb;
        }
    } else {
        uchar* row = bits + first * stride + at * 4;
        for (int64_t n = last - first + 1; n > 0; --n, row += stride) {
            auto* const pixel = reinterpret_cast<uint32_t*>(row);
            changed |= *pixel ^ argb;
            *pixel = argb;
        }
    }
    if (!changed) return true;
    const int left = int((across ? first : at) + origin.x()), top = int((across ? at : first) + origin.y());
    lit = across ? Rect(left, top, int(last + 1 + origin.x()), top + 1)
                 : Rect(left, top, left + 1, int(last + 1 + origin.y()));
    return true;
}

bool StraightLineAtRatioOne(QImage& image, TPoint from, TPoint to, uint32_t argb, TRect& lit) {
    if ((from.Y == to.Y) == (from.X == to.X) || image.devicePixelRatio() != 1.0) return false;
    return StraightLine(RowsOf(image), from, to, argb, lit);
}

}  // namespace

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    // The lines of a batch (an outline's four) look the surface and its rows up once. Surface()
    // has handed the batch its image; only the batch's own drawing runs until it ends, so the
    // image and its rows stay where they are.
    TBatch* const batch = Batch();
    QImage* image = batch && batch->FImage ? batch->FImage : Surface();
    if (!image) return;
    const uint32_t rgb = ToQRgb(FPen.Color());
    if (batch && batch->FImage == image) {
        if (!batch->FRowsKnown) {
            batch->FRowsKnown = true;
            batch->FRowsPlain = image->devicePixelRatio() == 1.0;
            if (batch->FRowsPlain) batch->FRows = RowsOf(*image);
        }
        if (TRect lit; batch->FRowsPlain && StraightLine(batch->FRows, from, FPenPos, rgb, lit)) {
            if (lit.Right > lit.Left) batch->Add(lit);
            return;
        }
    } else if (TRect lit; StraightLineAtRatioOne(*image, from, FPenPos, rgb, lit)) {
        if (lit.Right > lit.Left) Drawn(lit);
        return;
    }
    // In the surface's own pixels (it may hold only part of the drawing).
    const QPoint origin = image->offset();
    int64_t x0 = int64_t(from.X) - origin.x(), y0 = int64_t(from.Y) - origin.y();
    int64_t x1 = int64_t(x) - origin.x(), y1 = int64_t(y) - origin.y();
    // Rasterising costs the line's length, so an end point far outside the surface is first
    // moved in along the line to the surface's neighbourhood. Lines whose ends lie within one
    // surface size of it (all that the controls draw) are rasterised exactly as given.
    const int64_t width = LogicalWidth(*image), height = LogicalHeight(*image);
    const int64_t margin = std::max(width, height) + 2;
    const auto far = [&](int64_t px, int64_t py) {
        return px < -margin || py < -margin || px > width + margin || py > height + margin;
    };
    if (far(x0, y0) || far(x1, y1)) {
        double fx0 = double(x0), fy0 = double(y0), fx1 = double(x1), fy1 = double(y1);
        if (!ClipSegment(fx0, fy0, fx1, fy1, double(-margin), double(-margin), double(width + margin),
                         double(height + margin)))
            return;
        // An end point that was moved lies outside the surface, so whether it is lit is moot.
        if (far(x0, y0)) {
            x0 = std::llround(fx0);
            y0 = std::llround(fy0);
        }
        if (far(x1, y1)) {
            x1 = std::llround(fx1);
            y1 = std::llround(fy1);
        }
    }
    // Runs and pixels are logical; from here on every coordinate lies within the int range.
    // `lit` gathers the runs that changed pixels, in the surface's own coordinates: a line
    // drawn again over itself (the pointer moving on within the hot zone) needs no blit.
    TRect lit{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    bool changed = false;
    const auto run = [&](int64_t left, int64_t top, int64_t right, int64_t bottom) {
        if (!FillRun(*image, Rect(int(left), int(top), int(right), int(bottom)), rgb, int(width), int(height))) return;
        changed = true;
        lit = Rect(std::min(lit.Left, int(left)), std::min(lit.Top, int(top)), std::max(lit.Right, int(right)),
                   std::max(lit.Bottom, int(bottom)));
    };
    const auto drawn = [&] {
        if (changed)
            Drawn(Rect(lit.Left + origin.x(), lit.Top + origin.y(), lit.Right + origin.x(), lit.Bottom + origin.y()));
    };
    // Straight lines, the controls' every line, are filled as a run.
    if (y0 == y1 || x0 == x1) {
        if (x0 == x1 && y0 == y1) return;
        bool any = false;
        if (y0 == y1) {
            if (y0 < 0 || y0 >= height) return;
            const int64_t first = x0 < x1 ? x0 : x1 + 1, last = x0 < x1 ? x1 - 1 : x0;  // the end is not lit
            const int64_t from = std::max<int64_t>(first, 0), to = std::min<int64_t>(last, width - 1);
            if (from <= to) {
                run(from, y0, to + 1, y0 + 1);
                any = true;
            }
        } else {
            if (x0 < 0 || x0 >= width) return;
            const int64_t first = y0 < y1 ? y0 : y1 + 1, last = y0 < y1 ? y1 - 1 : y0;
            const int64_t from = std::max<int64_t>(first, 0), to = std::min<int64_t>(last, height - 1);
            if (from <= to) run(x0, from, x0 + 1, to + 1);
            any = from <= to;
        }
        if (any) drawn();
        return;
    }
    // Bresenham from the start point, stopping one short of the end point.
    const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t error = dx + dy;
    bool any = false;
    while (x0 != x1 || y0 != y1) {
        if (x0 >= 0 && y0 >= 0 && x0 < width && y0 < height) {
            run(x0, y0, x0 + 1, y0 + 1);
            any = true;
        }
        const int64_t e2 = 2 * error;
        if (e2 >= dy) { error += dy; x0 += sx; }
        if (e2 <= dx) { error += dx; y0 += sy; }
    }
    if (any) drawn();
}

TColor TCanvas::Pixels(int x, int y) {
    QImage* image = Surface();
    if (!image || !PtInBounds(LogicalBounds(*image), x, y)) return clInvalid;
    return FromQRgb(LogicalPixel(*image, x, y));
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
    AlignPainter(painter, *image);
    // Images of another resolution than the surface's are resampled, not pixel-doubled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (enabled) {
        painter.drawImage(x, y, picture);
    } else {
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

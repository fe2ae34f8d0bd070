#pragma once
// Surfaces: images held at a device pixel ratio and addressed in logical pixels.
//
// Logical pixel x covers the device pixels from DeviceCoord(x) up to DeviceCoord(x + 1), so
// that neighbouring logical pixels neither overlap nor leave gaps at ratios such as 1.5, and a
// one-pixel line is one logical pixel wide at every ratio. Qt's painters on a surface (text,
// images) work in the same logical coordinates and draw at device resolution.
//
// A surface may hold only part of what it is drawn for (a control's visible part): its
// QImage::offset() is the logical point its top-left pixel shows, and every call here takes the
// drawing's own coordinates. SurfacePainter sets a painter up the same way.

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <memory>

#include "ombrel/platform/core/Types.h"

namespace vcl {

inline int DeviceCoord(int logical, qreal ratio) {
    return ratio == 1.0 ? logical : static_cast<int>(std::llround(logical * ratio));
}

// An opaque 32-bit surface of width × height logical pixels at the ratio; null when there is no
// memory for it.
QImage NewSurface(int width, int height, qreal ratio);

// A surface for the logical rectangle `part` at the ratio that keeps what `old` holds where
// both cover (when `old` has the same ratio), `fill` (0xAARRGGBB) everywhere else; null when
// there is no memory for it. A resize keeps a control's pixels as a resized window does. `old`
// is used up: when only the height changes its memory is used again (a surface may then keep
// rows beyond its height for the next step, at most as many again as it shows).
//
// `reserve`: a logical height the surface is known to grow to soon (the group a slide opens).
// Memory it takes while growing then has room for that many rows at once, and it keeps using
// that memory however few of the rows it shows, so that the slide's frames copy no rows into new
// buffers; see HandBackSurfaceRoom for the end of the slide.
QImage ResizeSurface(QImage&& old, const TRect& part, qreal ratio, uint32_t fill, int reserve = 0);
// Hands back the room of a surface's memory below its rows (at the end of a slide): a surface
// that holds more room than rows moves them into memory of its own size, as it would without a
// reserve; otherwise the room's pages go back to the system (when they are many; they come
// back zeroed as rows are written there). Pixels, ratio and offset stay as they are.
void HandBackSurfaceRoom(QImage& surface);
// Device rows of memory the surface holds below its last row (0 for a surface of its own size).
int SurfaceRoomRows(const QImage& surface);

// Logical size of an image drawn on at its own device pixel ratio.
int LogicalWidth(const QImage& image);
int LogicalHeight(const QImage& image);
// The logical rectangle the surface holds, in the drawing's coordinates.
TRect LogicalBounds(const QImage& image);

// Fills the logical rectangle (right and bottom exclusive), clipped to the surface, with a
// 0xAARRGGBB value; false when nothing lay inside.
bool FillLogical(QImage& image, const TRect& rect, uint32_t argb);
// The same in the surface's own logical pixels, whatever its offset.
bool FillSurface(QImage& image, const TRect& rect, uint32_t argb);

// The 0xAARRGGBB value of logical pixel (x, y), which must lie within LogicalBounds: the first
// device pixel it covers.
uint32_t LogicalPixel(const QImage& image, int x, int y);

// Moves a painter on the surface so that it draws in the drawing's coordinates.
void AlignPainter(QPainter& painter, const QImage& image);

// A surface held in a compact lossless form: each row is a copy of the row above, or runs of
// one colour and pixels as they are. A control's face is mostly one colour (a button's body
// around its icon and caption), so it packs to a small part of its size and unpacks with a few
// fills and copies, much less than painting it anew.
class TPackedSurface {
public:
    // Null for anything but an opaque 32-bit surface, or without memory for it.
    static std::unique_ptr<TPackedSurface> Pack(const QImage& image);
    // The surface as it was packed, device pixel ratio and offset included; null when there is
    // no memory for it.
    QImage Unpack() const;
    // Copies the pixels of `part` (in the target's device pixels) of the packed surface, whose
    // pixel (0, 0) lies at `surfaceAt` in the target, straight into `target` (a plain 32-bit
    // image; `part` inside both), as Unpack and a copy would, but without a surface: only the
    // rows up to the part's bottom are read. False (nothing done) without memory for a row.
    bool CopyRowsTo(QImage& target, QPoint surfaceAt, const QRect& part) const;
    int DeviceHeight() const { return FHeight; }
    // What it holds in memory, itself included.
    qsizetype Bytes() const;
    qreal Ratio() const { return FRatio; }
    // As LogicalBounds gave them for the packed surface.
    const TRect& Bounds() const { return FBounds; }

private:
    int FWidth = 0, FHeight = 0;  // device pixels
    qreal FRatio = 1.0;
    QPoint FOffset;
    TRect FBounds{};
    std::unique_ptr<uint32_t[]> FWords;
    size_t FCount = 0;
};

}  // namespace vcl

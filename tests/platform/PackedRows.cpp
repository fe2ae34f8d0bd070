// A few rows of a packed surface copied straight into a window's pixels are the pixels that
// unpacking it and copying them would give, and no pixel outside the part changes.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "ombrel/platform/graphics/Surface.h"

namespace platform_tests {
namespace {

using vcl::TPackedSurface;

uint32_t Scatter(int x, int y) {
    return 0xFF000000u | (static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u >> 8);
}

struct Face {
    const char* Name;
    int Width, Height;
    std::function<uint32_t(int x, int y)> Pixel;
};

const Face Faces[] = {
    // The bar: one colour with a frame, rows that repeat hundreds of times.
    {"Bar", 100, 400, [](int x, int y) {
         return x < 2 || x > 97 || y < 2 || y > 397 ? 0xFFFFFFFFu : 0xFF808080u;
     }},
    // A button: body, an icon of pixels as they are, a caption band of thin strokes.
    {"Button", 94, 60, [](int x, int y) {
         if (x >= 31 && x < 63 && y >= 8 && y < 40) return Scatter(x, y);
         if (y >= 44 && y < 54 && x % 3 == 0) return 0xFFFFFFFFu;
         return 0xFFC0C0C0u;
     }},
    {"NothingRepeats", 37, 23, Scatter},
    // Rows wider than what is decoded on the stack.
    {"Wide", 2500, 6, [](int x, int y) { return y == 2 ? Scatter(x, y) : 0xFF000000u | static_cast<uint32_t>(x / 5); }},
};

struct Part {
    const char* Name;
    QPoint SurfaceAt;  // the surface's first pixel in the target
    int Left, Top, Width, Height;  // in the surface's pixels; cut to it
};

const Part Parts[] = {
    {"FirstRow", {0, 0}, 0, 0, 100000, 1},
    {"OneRowInTheMiddle", {3, 5}, 0, 3, 100000, 1},
    {"LastRow", {1, 0}, 0, -1, 100000, 1},
    {"ColumnsOfSomeRows", {4, 2}, 5, 2, 20, 3},
    // Rows that repeat one far above them, which lies outside the part.
    {"DeepInRepeatedRows", {0, 3}, 0, 200, 100000, 2},
    {"FromTheMiddleDown", {0, 0}, 0, 30, 100000, 100000},
    {"RightEdge", {0, 1}, -7, 1, 7, 4},
    {"Everything", {2, 2}, 0, 0, 100000, 100000},
};

QRect PartIn(const Part& p, int width, int height) {
    const int left = p.Left < 0 ? width + p.Left : p.Left, top = p.Top < 0 ? height + p.Top : p.Top;
    return QRect(left, top, p.Width, p.Height) & QRect(0, 0, width, height);
}

TEST(PackedRows, CopiedStraightAreTheUnpackedPixels) {
    for (const Face& face : Faces) {
        QImage surface(face.Width, face.Height, QImage::Format_RGB32);
        for (int y = 0; y < face.Height; ++y)
            for (int x = 0; x < face.Width; ++x) surface.setPixel(x, y, face.Pixel(x, y));
        const auto packed = TPackedSurface::Pack(surface);
        ASSERT_TRUE(packed) << face.Name;
        ASSERT_EQ(packed->DeviceHeight(), face.Height);
        const QImage unpacked = packed->Unpack();
        for (const Part& p : Parts) {
            SCOPED_TRACE(std::string(face.Name) + " " + p.Name);
            const QRect inSurface = PartIn(p, face.Width, face.Height);
            const QRect part = inSurface.translated(p.SurfaceAt);
            constexpr uint32_t Untouched = 0xFF0A0B0Cu;
            QImage target(face.Width + 10, face.Height + 10, QImage::Format_RGB32);
            target.fill(Untouched);
            ASSERT_TRUE(packed->CopyRowsTo(target, p.SurfaceAt, part));
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x) {
                    const QPoint at(x, y);
                    const uint32_t want = part.contains(at) ? unpacked.pixel(at - p.SurfaceAt) : Untouched;
                    ASSERT_EQ(target.pixel(at), want) << "at " << x << ", " << y;
                }
        }
    }
}

TEST(PackedRows, APartBeyondTheSurfaceCopiesNothing) {
    QImage surface(10, 10, QImage::Format_RGB32);
    surface.fill(0xFF123456u);
    const auto packed = TPackedSurface::Pack(surface);
    ASSERT_TRUE(packed);
    QImage target(30, 30, QImage::Format_RGB32);
    target.fill(0xFF000000u);
    const QImage before = target.copy();
    EXPECT_FALSE(packed->CopyRowsTo(target, {0, 0}, QRect(5, 5, 10, 2)));
    EXPECT_FALSE(packed->CopyRowsTo(target, {5, 5}, QRect(0, 0, 3, 3)));
    EXPECT_TRUE(packed->CopyRowsTo(target, {5, 5}, QRect()));
    EXPECT_EQ(target, before);
}

}  // namespace
}  // namespace platform_tests

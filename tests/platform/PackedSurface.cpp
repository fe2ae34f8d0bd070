// A packed surface gives back exactly the surface it was made from: every pixel, the device
// pixel ratio and the offset, whatever mix of repeated rows, runs and single pixels it holds.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "ombrel/platform/graphics/Surface.h"

namespace platform_tests {
namespace {

using vcl::TPackedSurface;

struct Picture {
    const char* Name;
    int Width, Height;
    qreal Ratio;
    QPoint Offset;
    std::function<uint32_t(int x, int y)> Pixel;
};
void PrintTo(const Picture& p, std::ostream* os) { *os << p.Name; }

uint32_t Noise(int x, int y) {
    // Neighbours differ, so nothing repeats: every pixel is stored as it is.
    return 0xFF000000u | (static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u >> 8);
}

const Picture Pictures[] = {
    {"OneColour", 94, 60, 1.0, {}, [](int, int) { return 0xFF336699u; }},
    {"EveryPixelDiffers", 37, 23, 1.0, {}, Noise},
    // A button's face: body, a square icon, a caption band of thin strokes.
    {"ButtonFace", 94, 60, 1.0, {}, [](int x, int y) {
         if (x >= 31 && x < 63 && y >= 8 && y < 40) return Noise(x, y);
         if (y >= 44 && y < 54 && x % 3 == 0) return 0xFFFFFFFFu;
         return 0xFF808080u;
     }},
    // Runs of one, two and three pixels, at the start and the end of rows too.
    {"ShortRuns", 12, 5, 1.0, {}, [](int x, int y) {
         static const int runs[] = {1, 2, 3, 1, 3, 2};
         int at = 0, i = 0;
         while (at + runs[i % 6] <= x) at += runs[i++ % 6];
         return 0xFF000000u | static_cast<uint32_t>((i + y) % 2 ? 0x00FF00 : 0x0000FF);
     }},
    // Repeated rows broken by one that differs, and a last row that repeats.
    {"RowsThatRepeat", 50, 9, 1.0, {}, [](int x, int y) {
         return y == 4 ? Noise(x, y) : 0xFF000000u | static_cast<uint32_t>(x);
     }},
    {"OneColumn", 1, 40, 1.0, {}, [](int, int y) { return 0xFF000000u | static_cast<uint32_t>(y / 3); }},
    {"HalfOfAControlAtRatioTwo", 60, 30, 2.0, {0, 15}, [](int x, int y) { return x < 30 ? 0xFFFF0000u : Noise(x, y); }},
    {"RatioOneAndAHalf", 45, 30, 1.5, {3, 4}, [](int x, int y) { return (x + y) % 5 ? 0xFF010203u : 0xFFFEFDFCu; }},
    // Rows of 127 pixels that never repeat pack to 128 words each: 8192 words (32 KiB, what
    // is packed in one go) and one row beyond, and a surface many times that.
    {"ThirtyTwoKiBPacked", 127, 64, 1.0, {}, Noise},
    {"OneRowBeyondThirtyTwoKiB", 127, 65, 1.0, {}, Noise},
    {"LargeAndDense", 300, 200, 1.0, {}, [](int x, int y) { return y % 7 == 3 ? 0xFF445566u : Noise(x, y); }},
};

class PackedSurfaceTest : public testing::TestWithParam<Picture> {};

TEST_P(PackedSurfaceTest, UnpacksToTheSurfaceItWasMadeFrom) {
    const Picture& p = GetParam();
    QImage surface(p.Width, p.Height, QImage::Format_RGB32);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) reinterpret_cast<uint32_t*>(surface.scanLine(y))[x] = p.Pixel(x, y);
    surface.setDevicePixelRatio(p.Ratio);
    surface.setOffset(p.Offset);

    const auto packed = TPackedSurface::Pack(surface);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->Ratio(), p.Ratio);
    EXPECT_EQ(packed->Bounds(), vcl::LogicalBounds(surface));
    const QImage back = packed->Unpack();
    ASSERT_EQ(back.size(), surface.size());
    EXPECT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_EQ(back.devicePixelRatio(), p.Ratio);
    EXPECT_EQ(back.offset(), p.Offset);
    int differing = 0;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) differing += back.pixel(x, y) != surface.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PackedSurfaceTest, testing::ValuesIn(Pictures),
                         [](const auto& info) { return std::string(info.param.Name); });

// What the budget counts: a face of one colour around an icon packs to a small part of its
// size; pixels that never repeat cost little more than the surface itself.
TEST(PackedSurfaceSize, FollowsWhatRepeats) {
    QImage face(94, 60, QImage::Format_RGB32);
    face.fill(0xFF808080u);
    for (int y = 8; y < 40; ++y)
        for (int x = 31; x < 63; ++x) face.setPixel(x, y, Noise(x, y));
    const auto packed = TPackedSurface::Pack(face);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->Bytes(), face.sizeInBytes() / 4);

    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noise.setPixel(x, y, Noise(x, y));
    const auto dense = TPackedSurface::Pack(noise);
    ASSERT_TRUE(dense);
    EXPECT_LE(dense->Bytes(), noise.sizeInBytes() + 64 * 8 + 256);
}

TEST(PackedSurfaceSize, OnlyOpaqueSurfacesArePacked) {
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    EXPECT_FALSE(TPackedSurface::Pack(alpha));
    EXPECT_FALSE(TPackedSurface::Pack(QImage()));
}

}  // namespace
}  // namespace platform_tests

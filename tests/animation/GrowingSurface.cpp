// A group's surface changes only its height on every frame of a slide and keeps its memory
// between frames: whatever room it takes, each frame keeps the rows it had and shows the fill
// in every new row, never rows left in its memory by an earlier, taller frame.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ombrel/platform/graphics/Surface.h"

namespace animation_test {
namespace {

constexpr int Width = 24;
constexpr uint32_t Fill = 0xFF336699;

// A value no fill and no other row or step holds.
uint32_t Stamp(int row, int step) { return 0xFF000000u | (static_cast<uint32_t>(step + 1) << 12) | uint32_t(row); }

struct Sequence {
    const char* name;
    qreal ratio;
    std::vector<int> heights;  // logical heights, one per frame
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class GrowingSurface : public testing::TestWithParam<Sequence> {};

TEST_P(GrowingSurface, KeepsItsRowsAndFillsNewOnes) {
    const Sequence& sequence = GetParam();
    const qreal ratio = sequence.ratio;
    QImage surface;
    std::vector<uint32_t> rows;  // what each device row held after the last frame
    for (size_t step = 0; step < sequence.heights.size(); ++step) {
        const int height = sequence.heights[step];
        surface = vcl::ResizeSurface(std::move(surface), vcl::Rect(0, 0, Width, height), ratio, Fill);
        ASSERT_FALSE(surface.isNull()) << "frame " << step;
        ASSERT_EQ(surface.width(), vcl::DeviceCoord(Width, ratio));
        ASSERT_EQ(surface.height(), vcl::DeviceCoord(height, ratio)) << "frame " << step;
        ASSERT_EQ(surface.devicePixelRatio(), ratio);
        for (int y = 0; y < surface.height(); ++y) {
            const uint32_t expected = y < int(rows.size()) ? rows[size_t(y)] : Fill;
            const auto* line = reinterpret_cast<const uint32_t*>(surface.constScanLine(y));
            for (int x = 0; x < surface.width(); ++x)
                ASSERT_EQ(line[x], expected) << "frame " << step << " (height " << height << "), row " << y
                                             << ", column " << x;
        }
        // Drawn on, as the paint cycle does: the next frame must keep exactly this.
        rows.assign(size_t(surface.height()), 0);
        for (int y = 0; y < surface.height(); ++y) {
            rows[size_t(y)] = Stamp(y, int(step));
            auto* line = reinterpret_cast<uint32_t*>(surface.scanLine(y));
            std::fill(line, line + surface.width(), rows[size_t(y)]);
        }
    }
}

// Slides open a group from its header in steps that lengthen, and close one the same way;
// growing again after a shrink within the same memory must not bring back older rows.
INSTANTIATE_TEST_SUITE_P(
    Frames, GrowingSurface,
    testing::Values(Sequence{"Opening", 1.0, {20, 53, 87, 122, 158, 195, 233, 272, 312, 353, 395, 438, 482}},
                    Sequence{"Closing", 1.0, {482, 449, 415, 380, 344, 307, 269, 230, 190, 149, 107, 64, 20}},
                    Sequence{"OpenCloseOpen", 1.0, {20, 40, 70, 110, 160, 130, 90, 60, 100, 170, 300, 25, 310}},
                    Sequence{"OneRowAtATime", 1.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 6, 13, 14}},
                    Sequence{"OpeningAtRatio2", 2.0, {20, 53, 87, 122, 158, 120, 195, 233}},
                    Sequence{"OpeningAtRatio1_5", 1.5, {20, 53, 87, 122, 158, 120, 195, 233}}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace animation_test

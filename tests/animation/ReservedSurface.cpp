// A slide's opening group takes the memory its surface grows into once, and the closing group
// keeps the memory it shrinks within: every frame holds what a surface resized step by step
// holds, and as the slide ends, also one cut short, nothing stays reserved and the room beyond
// the rows is handed back.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SwitchFixture.h"
#include "ombrel/platform/graphics/Surface.h"

namespace animation_test {
namespace {

constexpr int Width = 24;
constexpr uint32_t Fill = 0xFF336699;

// A value no fill and no other row or step holds.
uint32_t Stamp(int row, int step) { return 0xFF000000u | (static_cast<uint32_t>(step + 1) << 12) | uint32_t(row); }

void StampRows(QImage& surface, int step) {
    for (int y = 0; y < surface.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(surface.scanLine(y));
        std::fill(line, line + surface.width(), Stamp(y, step));
    }
}

struct Slide {
    const char* name;
    qreal ratio;
    int reserve;               // logical height known at the start
    std::vector<int> heights;  // logical heights, one per frame
};
void PrintTo(const Slide& slide, std::ostream* out) { *out << slide.name; }

class ReservedSurface : public testing::TestWithParam<Slide> {};

TEST_P(ReservedSurface, HoldsTheRowsOfOneResizedStepByStep) {
    const Slide& slide = GetParam();
    QImage plain, reserved;
    const uchar* memory = nullptr;  // what the reserved surface grows or shrinks within
    for (size_t step = 0; step < slide.heights.size(); ++step) {
        SCOPED_TRACE("frame " + std::to_string(step));
        const vcl::TRect part = vcl::Rect(0, 0, Width, slide.heights[step]);
        plain = vcl::ResizeSurface(std::move(plain), part, slide.ratio, Fill);
        reserved = vcl::ResizeSurface(std::move(reserved), part, slide.ratio, Fill, slide.reserve);
        ASSERT_FALSE(reserved.isNull());
        ASSERT_EQ(reserved.size(), plain.size());
        ASSERT_EQ(reserved.devicePixelRatio(), slide.ratio);
        ASSERT_EQ(reserved, plain);
        if (step > 0 && slide.heights[step] <= slide.reserve) {
            if (!memory) memory = reserved.constBits();
            EXPECT_EQ(reserved.constBits(), memory) << "a new buffer within the reserve";
        }
        StampRows(plain, int(step));
        StampRows(reserved, int(step));
    }
    // The end of the slide: the same pixels, and no more room than rows.
    const QImage before = reserved.copy();
    vcl::HandBackSurfaceRoom(reserved);
    EXPECT_EQ(reserved, before);
    EXPECT_EQ(reserved.offset(), before.offset());
    EXPECT_EQ(reserved.devicePixelRatio(), slide.ratio);
    EXPECT_LE(vcl::SurfaceRoomRows(reserved), reserved.height());
    // And it goes on growing and shrinking as any surface does.
    for (int height : {slide.reserve + 30, 20, slide.reserve}) {
        const vcl::TRect part = vcl::Rect(0, 0, Width, height);
        plain = vcl::ResizeSurface(std::move(plain), part, slide.ratio, Fill);
        reserved = vcl::ResizeSurface(std::move(reserved), part, slide.ratio, Fill);
        ASSERT_EQ(reserved, plain) << height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReservedSurface,
    testing::Values(Slide{"Opening", 1.0, 482, {20, 53, 87, 122, 158, 195, 233, 272, 312, 353, 395, 438, 482}},
                    Slide{"OpeningCutShort", 1.0, 482, {20, 53, 87}},
                    Slide{"Closing", 1.0, 482, {482, 449, 415, 380, 344, 307, 269, 230, 190, 149, 107, 64, 20}},
                    Slide{"ClosingThenOpeningAgain", 1.0, 300, {300, 200, 100, 40, 120, 290, 300}},
                    Slide{"BeyondTheReserve", 1.0, 100, {20, 60, 100, 180, 260}},
                    Slide{"OpeningAtRatio2", 2.0, 233, {20, 53, 87, 122, 158, 120, 195, 233}},
                    Slide{"OpeningAtRatio1_5", 1.5, 233, {20, 53, 87, 122, 158, 120, 195, 233}}),
    [](const testing::TestParamInfo<Slide>& info) { return std::string(info.param.name); });

TEST(SurfaceReserve, NestsAndLeavesADestroyedControlAlone) {
    auto* control = new vcl::TCustomControl(nullptr);
    {
        const vcl::TCustomControl::TSurfaceReserve outer(control, 300);
        EXPECT_EQ(control->ReservedSurfaceHeight(), 300);
        {
            const vcl::TCustomControl::TSurfaceReserve inner(control, 120);
            EXPECT_EQ(control->ReservedSurfaceHeight(), 120);
        }
        EXPECT_EQ(control->ReservedSurfaceHeight(), 300);
    }
    EXPECT_EQ(control->ReservedSurfaceHeight(), 0);
    {
        const vcl::TCustomControl::TSurfaceReserve reserve(control, 300, control);
        EXPECT_EQ(control->ReservedSurfaceHeight(), 300);
        delete control;  // the reserve ends on a control that is gone
    }
    const vcl::TCustomControl::TSurfaceReserve none(nullptr, 100, nullptr);
}

// How a slide ends: at its last frame, or cut short at its third by a resize of the form, a
// nested switch, or the opening or the closing group destroyed.
enum class Cut { None, Resize, NestedSwitch, OpeningDestroyed, ClosingDestroyed };
struct Ending {
    const char* Name;
    Cut How;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.Name; }

class SlideReserveTest : public SwitchTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SlideReserveTest, NothingStaysReservedAndNoRoomBeyondTheRows) {
    Build(4, 400);
    ombrel::TOmbrelGroup* closing = groups[0];
    ombrel::TOmbrelGroup* opening = groups[3];
    vcl::TGuard<ombrel::TOmbrelGroup> openingAlive(opening), closingAlive(closing);
    const int oldHeight = closing->Height();
    const uchar* openingMemory = nullptr;
    bool grewWithin = true;
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 0 && openingAlive && closingAlive) {
            EXPECT_EQ(opening->ReservedSurfaceHeight(), oldHeight);
            EXPECT_EQ(closing->ReservedSurfaceHeight(), oldHeight);
        }
        // From its first step on, the opening group grows within one buffer.
        if (openingAlive && opening->Height() > bar->HeaderHeight() && opening->HoldsSurface() && n < 6) {
            const uchar* now = opening->Surface().constBits();
            if (openingMemory && now != openingMemory) grewWithin = false;
            openingMemory = now;
        }
        if (n != 2) return;
        switch (GetParam().How) {
            case Cut::None: break;
            case Cut::Resize: form->SetBounds(0, 0, 300, 360); break;
            case Cut::NestedSwitch: bar->SetActive(groups[1]); break;
            case Cut::OpeningDestroyed: delete opening; break;
            case Cut::ClosingDestroyed: delete closing; break;
        }
    };
    bar->SetActive(opening);
    vcl::Application->ProcessMessages();
    if (GetParam().How == Cut::None) {
        EXPECT_TRUE(grewWithin) << "the opening group took new memory while it grew";
    }
    for (ombrel::TOmbrelGroup* g : groups) {
        if ((g == opening && !openingAlive) || (g == closing && !closingAlive)) continue;
        SCOPED_TRACE(g->Name());
        EXPECT_EQ(g->ReservedSurfaceHeight(), 0);
        const QImage& surface = g->Surface();
        EXPECT_LE(vcl::SurfaceRoomRows(surface), surface.height());
    }
}

const Ending Endings[] = {
    {"LastFrame", Cut::None},
    {"Resize", Cut::Resize},
    {"NestedSwitch", Cut::NestedSwitch},
    {"OpeningGroupDestroyed", Cut::OpeningDestroyed},
    {"ClosingGroupDestroyed", Cut::ClosingDestroyed},
};
INSTANTIATE_TEST_SUITE_P(Slides, SlideReserveTest, ::testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace animation_test

// What the screen shows of the group that keeps its top during a slide. Its height changes
// every frame (the target of an upward switch grows, the old expanded group of a downward
// switch shrinks), but it does not slide, so it does not paint its header face again: the
// face stays only because a resized surface keeps its old pixels. The pixels are read in the
// frame observer, as the frame left them, before anything repaints.

#include <gtest/gtest.h>

#include <string>

#include "animation/SwitchFixture.h"
#include "support/Pixels.h"

namespace animation_test {
namespace {

using ombrel::TOmbrelGroup;
using testing_support::ColorName;
using testing_support::PixelAt;

// The raised header face, 20 pixels high: light rings top and left, dark rings bottom and
// right, the bottom-right ones drawn last.
vcl::TColor RaisedHeaderPixel(int x, int y, int w) {
    if (x == w - 1 || y == 19) return vcl::clBlack;
    if (x == w - 2 || y == 18) return vcl::clGray;
    if (x == 0 || y == 0) return vcl::clSilver;
    if (x == 1 || y == 1) return vcl::clWhite;
    return vcl::clSilver;
}

::testing::AssertionResult ShowsRaisedHeader(vcl::TCustomControl& g) {
    const int w = g.Width();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < w; ++x) {
            const vcl::TColor want = vcl::ColorToRGB(RaisedHeaderPixel(x, y, w));
            const vcl::TColor got = PixelAt(g, x, y);
            if (got != want)
                return ::testing::AssertionFailure() << "header pixel (" << x << ", " << y << ") is " << ColorName(got)
                                                     << ", expected " << ColorName(want);
        }
    return ::testing::AssertionSuccess();
}

struct KeeperCase {
    const char* Name;
    int From, To;
    int Keeper;  // the group whose top stays while its height changes
};
void PrintTo(const KeeperCase& c, std::ostream* os) { *os << c.Name; }

class HeaderFaceTest : public SwitchTest, public ::testing::WithParamInterface<KeeperCase> {};

TEST_P(HeaderFaceTest, KeeperShowsItsRaisedHeaderInEveryFrame) {
    const KeeperCase& c = GetParam();
    Build(4);
    for (TOmbrelGroup* g : groups) g->SetCaption("");  // the whole header is face
    bar->SetActive(groups[c.From]);
    vcl::Application->ProcessMessages();
    TOmbrelGroup* keeper = groups[c.Keeper];
    const int top = keeper->Top();
    ASSERT_TRUE(ShowsRaisedHeader(*keeper)) << "before the switch";

    int frames = 0, previousHeight = keeper->Height();
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int frame) {
        ++frames;
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_TRUE(bar->Scrolling());
        ASSERT_FALSE(keeper->Sliding());
        ASSERT_EQ(keeper->Top(), top);
        // The first frame leaves the keeper's size as it was; every later one changes it.
        if (frame > 0) {
            ASSERT_NE(keeper->Height(), previousHeight);
        }
        previousHeight = keeper->Height();
        // The frame's paint has run on the resized surface; nothing is repainted here.
        ASSERT_FALSE(keeper->PaintPending());
        // The surface is held in device pixels: compare its logical height.
        ASSERT_EQ(qRound(keeper->Surface().deviceIndependentSize().height()), keeper->Height());
        EXPECT_TRUE(ShowsRaisedHeader(*keeper));
    };
    bar->SetActive(groups[c.To]);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(bar->ActiveGroup(), groups[c.To]);
}

const KeeperCase KeeperCases[] = {
    {"UpwardTargetGrows", 3, 1, 1},
    {"DownwardOldGroupShrinks", 1, 3, 1},
    {"UpwardToTheFirstGroup", 3, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(FourGroups, HeaderFaceTest, ::testing::ValuesIn(KeeperCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace animation_test

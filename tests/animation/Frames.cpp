// The frames of a group switch: two full switches row by row, the other travel figures,
// the switches that draw no frame, and the flags as a frame sees them.

#include <gtest/gtest.h>

#include "animation/SwitchFixture.h"

namespace animation_test {
namespace {

using ombrel::TOmbrelGroup;

// ---- Two full switches in a bar 100 × 200 with three groups --------------------------------

struct ExampleRow {
    int G0Height, G1Top, G2Top, G2Height;
};

struct ReferenceSwitch {
    const char* Name;
    int From, To;
    std::vector<ExampleRow> Rows;
    std::vector<Bounds> After;
};
void PrintTo(const ReferenceSwitch& e, std::ostream* os) { *os << e.Name; }

const ReferenceSwitch ReferenceSwitches[] = {
    {"UpwardFromG2ToG0", 2, 0,
     {{20, 23, 43, 136}, {30, 33, 53, 126}, {41, 44, 64, 115}, {53, 56, 76, 103}, {66, 69, 89, 90},
      {80, 83, 103, 76}, {95, 98, 118, 61}, {111, 114, 134, 45}, {128, 131, 151, 28}, {146, 149, 169, 10}},
     {{2, 2, 96, 156}, {2, 158, 96, 20}, {2, 178, 96, 20}}},
    {"DownwardFromG0ToG2", 0, 2,
     {{156, 159, 179, 20}, {146, 149, 169, 30}, {135, 138, 158, 41}, {123, 126, 146, 53}, {110, 113, 133, 66},
      {96, 99, 119, 80}, {81, 84, 104, 95}, {65, 68, 88, 111}, {48, 51, 71, 128}, {30, 33, 53, 146}},
     {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 156}}},
};

class ReferenceSwitchTest : public SwitchTest, public ::testing::WithParamInterface<ReferenceSwitch> {};

TEST_P(ReferenceSwitchTest, ReproducesEveryFrameThenTheFinalLayout) {
    const ReferenceSwitch& e = GetParam();
    Build(3);
    bar->SetActive(groups[e.From]);
    ASSERT_EQ(bar->ActiveGroup(), groups[e.From]);
    ASSERT_EQ(bar->Width(), 100);
    ASSERT_EQ(bar->Height(), 200);

    FrameRecorder recorder(bar, groups);
    bar->SetActive(groups[e.To]);

    ASSERT_EQ(recorder.Frames().size(), e.Rows.size());
    for (size_t n = 0; n < e.Rows.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const ExampleRow& r = e.Rows[n];
        const std::vector<Bounds> want = {{2, 2, 96, r.G0Height}, {2, r.G1Top, 96, 20}, {2, r.G2Top, 96, r.G2Height}};
        EXPECT_EQ(recorder.Frames()[n].Groups, want);
    }
    EXPECT_EQ(Layout(), e.After);
    EXPECT_EQ(bar->ActiveGroup(), groups[e.To]);
}

INSTANTIATE_TEST_SUITE_P(Bar100x200, ReferenceSwitchTest, ::testing::ValuesIn(ReferenceSwitches),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Other distances: frame count and progress, every frame against the definition ---------

struct Travel {
    const char* Name;
    int Groups, BarHeight, From, To;
    int TravelPixels;
    std::vector<int> Progress;  // the progress of every frame, in order
};
void PrintTo(const Travel& t, std::ostream* os) { *os << t.Name; }

const Travel Travels[] = {
    {"TwoGroups", 2, 200, 0, 1, 156, {0, 11, 23, 36, 50, 65, 81, 98, 116, 135, 155}},
    {"TwoGroupsUpward", 2, 200, 1, 0, 156, {0, 11, 23, 36, 50, 65, 81, 98, 116, 135, 155}},
    {"FourGroups", 4, 200, 0, 3, 116, {0, 8, 17, 27, 38, 50, 63, 77, 92, 108}},
    {"FourGroupsAdjacentUpward", 4, 200, 2, 1, 116, {0, 8, 17, 27, 38, 50, 63, 77, 92, 108}},
    {"FiveGroups", 5, 200, 4, 0, 96, {0, 7, 15, 24, 34, 45, 57, 70, 84}},
    {"ThreeGroupsBar100", 3, 100, 0, 2, 36, {0, 3, 7, 12, 18, 25, 33}},
    {"TravelOne", 3, 65, 0, 1, 1, {0}},
    {"TravelFive", 3, 69, 2, 0, 5, {0, 1, 3}},
    {"TravelFourteen", 3, 78, 0, 2, 14, {0, 1, 3, 6, 10}},
    {"TravelFifteen", 3, 79, 1, 2, 15, {0, 2, 5, 9, 14}},
};

class TravelTest : public SwitchTest, public ::testing::WithParamInterface<Travel> {};

TEST_P(TravelTest, DrawsTheFramesBelowTravel) {
    const Travel& t = GetParam();
    Build(t.Groups, t.BarHeight);
    bar->SetActive(groups[t.From]);
    const std::vector<Bounds> before = Layout();
    ASSERT_EQ(before[t.From].Height - 20, t.TravelPixels);

    FrameRecorder recorder(bar, groups);
    bar->SetActive(groups[t.To]);

    const auto want = ExpectedFrames(before, t.From, t.To, bar->Width());
    ASSERT_EQ(recorder.Frames().size(), t.Progress.size());
    ASSERT_EQ(want.size(), t.Progress.size());
    for (size_t n = 0; n < t.Progress.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        // The opening group is a header plus the progress high.
        EXPECT_EQ(recorder.Frames()[n].Groups[t.To].Height, 20 + t.Progress[n]);
        EXPECT_EQ(recorder.Frames()[n].Groups, want[n]);
    }
    EXPECT_EQ(Layout(), FinalLayout(*bar));
    EXPECT_EQ(bar->ActiveGroup(), groups[t.To]);
}

INSTANTIATE_TEST_SUITE_P(Distances, TravelTest, ::testing::ValuesIn(Travels),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The gap, the untouched groups and the flags, seen from inside the run -----------------

struct Range {
    const char* Name;
    int From, To;
};
void PrintTo(const Range& r, std::ostream* os) { *os << r.Name; }

class InsideTheRunTest : public SwitchTest, public ::testing::WithParamInterface<Range> {};

TEST_P(InsideTheRunTest, FlagsGapAndUntouchedGroups) {
    const Range& r = GetParam();
    Build(6);
    bar->SetActive(groups[r.From]);
    const std::vector<Bounds> before = Layout();
    const int lo = std::min(r.From, r.To), hi = std::max(r.From, r.To);

    FrameRecorder recorder(bar, groups);
    bar->SetActive(groups[r.To]);

    ASSERT_FALSE(recorder.Frames().empty());
    for (size_t n = 0; n < recorder.Frames().size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const Frame& f = recorder.Frames()[n];
        EXPECT_TRUE(f.Updating);
        EXPECT_TRUE(f.Scrolling);
        EXPECT_EQ(f.Active, groups[r.From]) << "the old group stays expanded during the run";
        for (int i = 0; i < 6; ++i) {
            // Sliding marks the groups whose top moves: those after the smaller index up to the larger.
            EXPECT_EQ(f.Sliding[i], i > lo && i <= hi) << "group " << i;
            if (i < lo || i > hi) {
                EXPECT_EQ(f.Groups[i], before[i]) << "group " << i << " lies outside the range";
            }
        }
        // The group that keeps its top is followed by the next one after exactly one pixel.
        const Bounds& keeper = f.Groups[lo];
        EXPECT_EQ(keeper.Top, before[lo].Top);
        EXPECT_EQ(f.Groups[lo + 1].Top, keeper.Top + keeper.Height + 1);
        for (int i = lo + 2; i <= hi; ++i) EXPECT_EQ(f.Groups[i].Top, f.Groups[i - 1].Top + 20);
    }
    EXPECT_FALSE(bar->Updating());
    EXPECT_FALSE(bar->Scrolling());
    for (auto* g : groups) EXPECT_FALSE(g->Sliding()) << g->Name();
    EXPECT_EQ(Layout(), FinalLayout(*bar));
}

const Range Ranges[] = {
    {"Upward4To1", 4, 1},
    {"Downward1To4", 1, 4},
    {"AdjacentUpward", 3, 2},
    {"AdjacentDownward", 2, 3},
    {"WholeListUpward", 5, 0},
};
INSTANTIATE_TEST_SUITE_P(SixGroups, InsideTheRunTest, ::testing::ValuesIn(Ranges),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Switches that draw no frame ------------------------------------------------------------

struct NoFrameCase {
    const char* Name;
    int Groups, BarHeight;
    int Expanded;                   // index of the group expanded first
    int Target;                     // index of the target, or Unlisted / Nil
    std::vector<Bounds> After;      // every listed group after the switch
};
constexpr int Unlisted = -1, Nil = -2;
void PrintTo(const NoFrameCase& c, std::ostream* os) { *os << c.Name; }

const NoFrameCase NoFrameCases[] = {
    {"AlreadyExpanded", 3, 200, 1, 1, {{2, 2, 96, 20}, {2, 22, 96, 156}, {2, 178, 96, 20}}},
    {"TravelZero", 3, 64, 0, 2, {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}}},
    {"BarTooShort", 4, 50, 0, 3, {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}, {2, 62, 96, -14}}},
    {"NoGroupsUnlistedTarget", 0, 200, Nil, Unlisted, {}},
    {"OneGroupUnlistedTarget", 1, 200, 0, Unlisted, {{2, 2, 96, 20}}},
    {"UnlistedTargetExpandedFirst", 3, 200, 0, Unlisted, {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}}},
    {"NilTargetExpandedFirst", 3, 200, 0, Nil, {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}}},
    {"NilTargetExpandedLast", 3, 200, 2, Nil, {{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}}},
};

class NoFrameTest : public SwitchTest, public ::testing::WithParamInterface<NoFrameCase> {};

TEST_P(NoFrameTest, SetsTheTargetAndLaysOutWithoutAFrame) {
    const NoFrameCase& c = GetParam();
    Build(c.Groups, c.BarHeight);
    if (c.Expanded >= 0) bar->SetActive(groups[c.Expanded]);
    auto* loose = new TOmbrelGroup(form);  // belongs to no bar
    TOmbrelGroup* target = c.Target == Nil ? nullptr : c.Target == Unlisted ? loose : groups[c.Target];

    FrameRecorder recorder(bar, groups);
    bar->SetActive(target);

    EXPECT_TRUE(recorder.Frames().empty());
    EXPECT_EQ(bar->ActiveGroup(), target);
    EXPECT_EQ(ListedBounds(*bar), c.After);
    EXPECT_FALSE(bar->Updating());
    EXPECT_FALSE(bar->Scrolling());
    for (auto* g : groups) EXPECT_FALSE(g->Sliding()) << g->Name();
    EXPECT_FALSE(loose->Sliding());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoFrameTest, ::testing::ValuesIn(NoFrameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An unlisted target with the expanded group further down: groups 1 to a slide below the
// target, which takes the place of group 0; the listed group 0 is never touched.
TEST_F(SwitchTest, UnlistedTargetTakesThePlaceOfTheFirstGroup) {
    Build(4);
    bar->SetActive(groups[3]);
    auto* loose = new TOmbrelGroup(form);
    loose->SetBounds(2, 7, 50, 5);  // no bar: any bounds are taken
    std::vector<Bounds> start = Layout();
    const Bounds first = start[0];
    start[0] = BoundsOf(*loose);

    FrameRecorder recorder(bar, {loose, groups[1], groups[2], groups[3]});
    bar->SetActive(loose);

    const auto want = ExpectedFrames(start, 3, 0, bar->Width());
    ASSERT_EQ(recorder.Frames().size(), want.size());
    ASSERT_EQ(want.size(), 10u);
    for (size_t n = 0; n < want.size(); ++n) EXPECT_EQ(recorder.Frames()[n].Groups, want[n]) << "frame " << n;
    EXPECT_EQ(BoundsOf(*groups[0]), first);
    EXPECT_EQ(bar->ActiveGroup(), loose);
    EXPECT_EQ(Layout(), (std::vector<Bounds>{{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 20}, {2, 62, 96, 20}}));
    EXPECT_EQ(BoundsOf(*loose), want.back()[0]) << "the final layout does not place an unlisted group";
}

// A press on a collapsed header takes the same road as SetActive from code.
TEST_F(SwitchTest, PressOnACollapsedHeaderRunsTheSwitch) {
    Build(3);
    FrameRecorder recorder(bar, groups);
    groups[2]->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(10, 10));
    EXPECT_EQ(recorder.Frames().size(), 10u);
    EXPECT_EQ(bar->ActiveGroup(), groups[2]);
    EXPECT_EQ(Layout(), FinalLayout(*bar));
}

}  // namespace
}  // namespace animation_test

// "Select Group": the group's bar expands it, sliding when it was collapsed, and the designer
// is never asked.

#include "design/DesignFixture.h"

namespace design_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelGroup;

struct ThreeGroups {
    ThreeGroups() {
        bar = f.DropBar();
        for (const char* name : {"Mail", "News", "Tools"}) groups.push_back(f.Group(bar, name));
    }
    DesignedForm f;
    TOmbrel* bar;
    std::vector<TOmbrelGroup*> groups;
};

TEST(SelectGroup, OnTheExpandedGroupChangesNothing) {
    ThreeGroups t;
    CountingDesigner designer(t.f.host.get());
    const std::vector<int> before = {t.groups[0]->Height(), t.groups[1]->Top(), t.groups[2]->Top()};
    FrameRecorder frames(t.groups);

    ombrel::TOmbrelGroupEditor(t.groups[0], &designer).ExecuteVerb(0);

    EXPECT_TRUE(frames.Frames.empty());
    EXPECT_EQ(t.bar->ActiveGroup(), t.groups[0]);
    EXPECT_EQ((std::vector<int>{t.groups[0]->Height(), t.groups[1]->Top(), t.groups[2]->Top()}), before);
    EXPECT_TRUE(designer.Untouched());
}

// Frame by frame the old expanded group shrinks and the target grows; the switch ends with
// the target filling the bar.
TEST(SelectGroup, OnACollapsedGroupSlidesToItAndLeavesItExpanded) {
    ThreeGroups t;
    CountingDesigner designer(t.f.host.get());
    FrameRecorder frames(t.groups);

    ombrel::TOmbrelGroupEditor(t.groups[2], &designer).ExecuteVerb(0);

    ASSERT_GE(frames.Frames.size(), 2u);
    for (size_t n = 1; n < frames.Frames.size(); ++n) {
        EXPECT_LT(frames.Frames[n][0], frames.Frames[n - 1][0]) << "frame " << n;
        EXPECT_GT(frames.Frames[n][2], frames.Frames[n - 1][2]) << "frame " << n;
    }
    EXPECT_EQ(t.bar->ActiveGroup(), t.groups[2]);
    EXPECT_EQ(t.groups[0]->Height(), t.bar->HeaderHeight());
    EXPECT_EQ(t.groups[2]->Height(), t.bar->Height() - 2 * t.bar->HeaderHeight() - 4);
    EXPECT_FALSE(t.bar->Scrolling());
    EXPECT_TRUE(designer.Untouched());
}

// The editor the registry gives a group, as the designer runs it, does the same.
TEST(SelectGroup, ThroughTheRegisteredEditor) {
    ThreeGroups t;
    ASSERT_TRUE(t.f.Run(t.groups[1], "Select Group"));
    EXPECT_EQ(t.bar->ActiveGroup(), t.groups[1]);
}

}  // namespace
}  // namespace design_tests

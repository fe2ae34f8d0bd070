// Where the bar places its groups: 2 pixels in from its edges, collapsed groups 20 high, the
// expanded one taking what is left, unclamped when the bar is too short.

#include <QWidget>

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelGroup;

struct LayoutCase {
    const char* name;
    int barWidth, barHeight, groupCount;
    int expanded;  // index made expanded, or -1 to clear the expanded group
    std::vector<int> tops, heights;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class BarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BarLayout, PlacesEveryGroup) {
    const LayoutCase& c = GetParam();
    Tree tree(c.groupCount, c.barHeight, c.barWidth);
    ASSERT_EQ(tree.bar->Width(), c.barWidth);
    ASSERT_EQ(tree.bar->Height(), c.barHeight);
    TOmbrelGroup* target = c.expanded < 0 ? nullptr : tree.groups[c.expanded];
    tree.bar->SetActive(target);
    EXPECT_EQ(tree.bar->ActiveGroup(), target);
    for (int i = 0; i < c.groupCount; ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(BoxOf(tree.groups[i]), (Box{2, c.tops[i], c.barWidth - 4, c.heights[i]}));
    }
    EXPECT_FALSE(tree.bar->Updating());
    EXPECT_FALSE(tree.bar->Scrolling());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarLayout,
    ::testing::Values(
        LayoutCase{"OneGroupFillsTheFrame", 100, 200, 1, 0, {2}, {196}},
        LayoutCase{"FirstOfThreeExpanded", 100, 200, 3, 0, {2, 158, 178}, {156, 20, 20}},
        LayoutCase{"SecondOfThreeExpanded", 100, 200, 3, 1, {2, 22, 178}, {20, 156, 20}},
        LayoutCase{"LastOfThreeExpanded", 100, 200, 3, 2, {2, 22, 42}, {20, 20, 156}},
        LayoutCase{"WideBar", 250, 300, 2, 1, {2, 22}, {20, 276}},
        LayoutCase{"NoneExpandedAllCollapsed", 100, 200, 3, -1, {2, 22, 42}, {20, 20, 20}},
        LayoutCase{"ShortBarThreeGroups", 100, 50, 3, 0, {2, 8, 28}, {6, 20, 20}},
        LayoutCase{"ShortBarZeroHeight", 100, 44, 3, 0, {2, 2, 22}, {0, 20, 20}},
        LayoutCase{"ShortBarFourGroupsNegative", 100, 50, 4, 0, {2, -12, 8, 28}, {-14, 20, 20, 20}},
        LayoutCase{"ShortBarFourGroupsThirdExpanded", 100, 50, 4, 2, {2, 22, 42, 28}, {20, 20, -14, 20}}),
    CaseName<LayoutCase>);

TEST(BarLayoutEmpty, NoGroupsNoExpandedGroup) {
    Tree tree;
    tree.bar->UpdateGroups();
    EXPECT_EQ(tree.bar->GroupCount(), 0);
    EXPECT_EQ(tree.bar->ActiveGroup(), nullptr);
    EXPECT_EQ(tree.bar->GetGroup(0), nullptr);
    EXPECT_EQ(tree.bar->ControlCount(), 0);
}

TEST(BarLayoutResize, FormResizeLaysOutWithTheNewHeight) {
    Tree tree(3, 300);
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 96, 256}));
    tree.form->SetBounds(0, 0, 400, 500);
    ASSERT_EQ(tree.bar->Height(), 500);
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 96, 456}));
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 458, 96, 20}));
    EXPECT_EQ(BoxOf(tree.groups[2]), (Box{2, 478, 96, 20}));
}

TEST(BarLayoutResize, WidthChangeResizesGroupsAndMovesTheirArrows) {
    Tree tree(2, 200);
    tree.bar->SetWidth(160);
    for (TOmbrelGroup* group : tree.groups) {
        EXPECT_EQ(group->Width(), 156);
        EXPECT_EQ(group->ScrollUpArrow()->Left(), 135);
        EXPECT_EQ(group->ScrollDownArrow()->Left(), 135);
    }
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 156, 176}));
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 178, 156, 20}));
}

TEST(BarLayoutResize, UnalignedBarSizedByCode) {
    Tree tree(3, 300);
    tree.bar->SetAlign(vcl::alNone);
    tree.bar->SetBounds(10, 10, 80, 120);
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 76, 76}));
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 78, 76, 20}));
    EXPECT_EQ(BoxOf(tree.groups[2]), (Box{2, 98, 76, 20}));
}

// A Qt layout or the window system resizing the bar's widget reaches the bar as a size change.
TEST(BarLayoutResize, QtResizeOfTheWidget) {
    Tree tree(2, 300);
    tree.bar->SetAlign(vcl::alNone);
    tree.form->Show();  // Qt holds resize events back from hidden widgets
    vcl::Application->ProcessMessages();
    tree.bar->QWidget::resize(120, 150);
    ASSERT_EQ(tree.bar->Height(), 150);
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 116, 126}));
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 128, 116, 20}));
}

// The flags are plain: a layout that runs between two frames of a switch (a size message)
// clears the bar's half of the gate, and the switch's remaining frames move nothing.
TEST(BarLayoutDuringSwitch, LayoutBetweenFramesClearsUpdating) {
    Tree tree(3, 200);
    int frames = 0;
    Box afterResize;
    ObserverScope observer([&] {
        if (++frames == 1) {
            ASSERT_TRUE(tree.bar->Updating());
            tree.bar->SetWidth(120);
            EXPECT_FALSE(tree.bar->Updating());
            EXPECT_TRUE(tree.bar->Scrolling());
            afterResize = BoxOf(tree.groups[2]);
        } else {
            EXPECT_EQ(BoxOf(tree.groups[2]), afterResize) << "frame " << frames;
        }
    });
    tree.bar->SetActive(tree.groups[2]);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(afterResize, (Box{2, 178, 116, 20}));
    EXPECT_EQ(BoxOf(tree.groups[2]), (Box{2, 42, 116, 156}));
}

TEST(BarLayoutCount, HiddenGroupsStillTakeTheirPlace) {
    Tree tree(3, 200);
    tree.groups[1]->Hide();
    tree.bar->UpdateGroups();
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 96, 156}));
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 158, 96, 20}));
    EXPECT_EQ(BoxOf(tree.groups[2]), (Box{2, 178, 96, 20}));
}

// UpdateGroups lays out each group's buttons as it places the group.
TEST(BarLayoutButtons, PlacingAGroupLaysOutItsButtons) {
    Tree tree(2, 200);
    auto buttons = tree.AddButtons(tree.groups[1], 2);
    tree.bar->SetWidth(130);
    EXPECT_EQ(BoxOf(buttons[0]), (Box{1, 25, 124, 60}));
    EXPECT_EQ(BoxOf(buttons[1]), (Box{1, 85, 124, 60}));
}

}  // namespace
}  // namespace layout_tests

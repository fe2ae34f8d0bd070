// Children take new bounds only from their container's layout: a group from its bar's, a
// button from its group's (a button's new Top is the one exception: it re-sorts the group).

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

enum class Home { InBar, NoBar, LeftTheBar };

struct GroupGateCase {
    const char* name;
    Home home;
    Box request;
    bool taken;
};
void PrintTo(const GroupGateCase& c, std::ostream* os) { *os << c.name; }

class GroupGate : public ::testing::TestWithParam<GroupGateCase> {};

TEST_P(GroupGate, BoundsFromOutsideTheBarsLayout) {
    const GroupGateCase& c = GetParam();
    Tree tree(3, 200);
    TOmbrelGroup* group = tree.groups[1];
    if (c.home == Home::NoBar) group = new TOmbrelGroup(tree.form);
    if (c.home == Home::LeftTheBar) group->SetParent(tree.form);
    const Box before = BoxOf(group);
    const int upLeft = group->ScrollUpArrow()->Left(), downLeft = group->ScrollDownArrow()->Left();
    group->Repaint();
    ASSERT_FALSE(group->PaintPending());

    group->SetBounds(c.request.Left, c.request.Top, c.request.Width, c.request.Height);
    EXPECT_EQ(BoxOf(group), c.taken ? c.request : before);
    if (BoxOf(group) == before) {
        EXPECT_FALSE(group->PaintPending()) << "nothing changed, nothing to repaint";
    }
    // Only the bar's layout moves the arrows.
    EXPECT_EQ(group->ScrollUpArrow()->Left(), upLeft);
    EXPECT_EQ(group->ScrollDownArrow()->Left(), downLeft);
    EXPECT_EQ(tree.bar->GroupCount(), c.home == Home::LeftTheBar ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupGate,
    ::testing::Values(GroupGateCase{"InBarMoveAndResizeRefused", Home::InBar, {10, 10, 50, 50}, false},
                      GroupGateCase{"InBarTopOnlyRefused", Home::InBar, {2, 0, 96, 20}, false},
                      GroupGateCase{"InBarHeightOnlyRefused", Home::InBar, {2, 158, 96, 40}, false},
                      GroupGateCase{"InBarUnchangedBoundsPass", Home::InBar, {2, 158, 96, 20}, true},
                      GroupGateCase{"NoBarAcceptsAnything", Home::NoBar, {5, 6, 70, -8}, true},
                      GroupGateCase{"LeftTheBarAccepts", Home::LeftTheBar, {40, 50, 60, 70}, true}),
    CaseName<GroupGateCase>);

// A form being read gives a group its stored bounds before it joins the bar; when the bar's
// layout then gives it the same bounds, the arrows must still move to the right edge.
TEST(GroupGateArrows, LayoutPlacesTheArrowsAlsoWhenTheBoundsStayTheSame) {
    Tree tree(0, 88);
    auto* group = new TOmbrelGroup(tree.form);
    group->SetBounds(2, 2, 96, 84);
    ASSERT_EQ(group->ScrollDownArrow()->Left(), 0) << "no bar: the arrows stay where they are";
    group->SetParent(tree.bar);
    ASSERT_EQ(BoxOf(group), (Box{2, 2, 96, 84}));
    tree.AddButtons(group, 3);
    ASSERT_TRUE(group->ScrollDownArrow()->Visible());
    EXPECT_EQ(group->ScrollDownArrow()->Left(), 75);
    EXPECT_EQ(group->ScrollUpArrow()->Left(), 75);
}

TEST(GroupGateSetters, PropertySettersGoThroughTheGate) {
    Tree tree(2, 200);
    TOmbrelGroup* group = tree.groups[1];
    group->SetLeft(30);
    group->SetTop(30);
    group->SetWidth(30);
    group->SetHeight(30);
    EXPECT_EQ(BoxOf(group), (Box{2, 178, 96, 20}));
}

// Docking is someone else's layout too: an aligned group stays where the bar put it.
TEST(GroupGateSetters, AlignmentCannotMoveAGroupInABar) {
    Tree tree(2, 200);
    tree.groups[1]->SetAlign(vcl::alClient);
    tree.bar->SetWidth(120);
    EXPECT_EQ(BoxOf(tree.groups[1]), (Box{2, 178, 116, 20}));
}

struct ButtonGateCase {
    const char* name;
    bool inGroup;
    Box request, result;
    std::vector<int> order;  // list order afterwards, by original index
};
void PrintTo(const ButtonGateCase& c, std::ostream* os) { *os << c.name; }

class ButtonGate : public ::testing::TestWithParam<ButtonGateCase> {};

TEST_P(ButtonGate, BoundsFromOutsideTheGroupsLayout) {
    const ButtonGateCase& c = GetParam();
    Tree tree(1, 304);
    TOmbrelGroup* group = tree.groups[0];
    auto buttons = tree.AddButtons(group, 3);
    TOmbrelButton* target = buttons[1];
    if (!c.inGroup) target = new TOmbrelButton(tree.form);

    target->SetBounds(c.request.Left, c.request.Top, c.request.Width, c.request.Height);
    EXPECT_EQ(BoxOf(target), c.result);
    if (c.inGroup) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(group->GetButton(i), buttons[c.order[i]]) << "slot " << i;
    }
    EXPECT_FALSE(group->Updating());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonGate,
    ::testing::Values(
        ButtonGateCase{"UnchangedBoundsPass", true, {1, 85, 94, 60}, {1, 85, 94, 60}, {0, 1, 2}},
        ButtonGateCase{"LeftOnlyRefused", true, {7, 85, 94, 60}, {1, 85, 94, 60}, {0, 1, 2}},
        ButtonGateCase{"SizeOnlyRefused", true, {1, 85, 50, 30}, {1, 85, 94, 60}, {0, 1, 2}},
        ButtonGateCase{"NewTopReSorts", true, {1, 200, 94, 60}, {1, 145, 94, 60}, {0, 2, 1}},
        ButtonGateCase{"NewTopWithOtherChangesReSorts", true, {30, 0, 10, 10}, {1, 25, 94, 60}, {1, 0, 2}},
        ButtonGateCase{"NoGroupAcceptsAnything", false, {3, 4, -5, 6}, {3, 4, -5, 6}, {}}),
    CaseName<ButtonGateCase>);

}  // namespace
}  // namespace layout_tests

// Which children the bar lists, in which order, and what becomes expanded as groups join and
// leave.

#include <climits>

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelGroup;

// The bar has an owner but no parent, so nothing aligns it: the box is the one its constructor
// sets, even though Align is already alLeft.
TEST(BarMembership, NewBarIsEmpty) {
    Tree tree;
    auto* bar = new TOmbrel(tree.form);
    EXPECT_EQ(BoxOf(bar), (Box{0, 0, 100, 200}));
    EXPECT_EQ(bar->Align(), vcl::alLeft);
    EXPECT_EQ(bar->Color(), vcl::clInactiveCaption);
    EXPECT_TRUE(bar->ControlStyle().Contains(vcl::csAcceptsControls));
    EXPECT_EQ(bar->GroupCount(), 0);
    EXPECT_EQ(bar->ActiveGroup(), nullptr);
    EXPECT_EQ(bar->Images(), nullptr);
    EXPECT_EQ(bar->HeaderHeight(), 20);
    EXPECT_FALSE(bar->Updating());
    EXPECT_FALSE(bar->Scrolling());
}

// The groups are created as g0, g1, g2 but parented as g2, g0, g1, so the list can only match the
// expected one if it follows parenting and not creation.
TEST(BarMembership, GroupsJoinInTheOrderTheyAreParented) {
    Tree tree(0, 300);
    auto* g0 = new TOmbrelGroup(tree.form);
    auto* g1 = new TOmbrelGroup(tree.form);
    auto* g2 = new TOmbrelGroup(tree.form);
    g2->SetParent(tree.bar);
    // The first group to join an empty bar is expanded at once; the check after the other two
    // joins shows that later arrivals do not take that over.
    EXPECT_EQ(tree.bar->ActiveGroup(), g2);
    g0->SetParent(tree.bar);
    g1->SetParent(tree.bar);

    ASSERT_EQ(tree.bar->GroupCount(), 3);
    EXPECT_EQ(tree.bar->GetGroup(0), g2);
    EXPECT_EQ(tree.bar->GetGroup(1), g0);
    EXPECT_EQ(tree.bar->GetGroup(2), g1);
    EXPECT_EQ(tree.bar->ActiveGroup(), g2);
    for (TOmbrelGroup* g : {g0, g1, g2}) EXPECT_EQ(g->Bar(), tree.bar);
    // The 300-high bar loses 4 pixels to its edges and 40 to two collapsed groups, which leaves
    // 256. The next tops follow as 2 + 256 = 258 and 258 + 20 = 278.
    EXPECT_EQ(BoxOf(g2), (Box{2, 2, 96, 256}));
    EXPECT_EQ(BoxOf(g0), (Box{2, 258, 96, 20}));
    EXPECT_EQ(BoxOf(g1), (Box{2, 278, 96, 20}));
}

// The form owns the group, but membership comes from the parent alone, so an owned group without a
// parent is in no list.
TEST(BarMembership, UnparentedGroupBelongsToNoBar) {
    Tree tree;
    auto* group = new TOmbrelGroup(tree.form);
    EXPECT_EQ(group->Bar(), nullptr);
    EXPECT_EQ(tree.bar->GroupCount(), 0);
}

TEST(BarMembership, MovingToAnotherBarLeavesTheFirstAndJoinsTheSecondAtTheEnd) {
    Tree tree(2, 200);
    auto* other = new TOmbrel(tree.form);
    other->SetParent(tree.form);
    auto* resident = new TOmbrelGroup(tree.form);
    resident->SetParent(other);

    // The group that moves is the expanded one of its old bar, so the move has two effects: the
    // old bar must expand the group it has left, and the new bar must keep its own expanded group
    // and take the newcomer in collapsed.
    TOmbrelGroup* moved = tree.groups[0];
    moved->SetParent(other);
    EXPECT_EQ(moved->Bar(), other);
    ASSERT_EQ(tree.bar->GroupCount(), 1);
    EXPECT_EQ(tree.bar->GetGroup(0), tree.groups[1]);
    EXPECT_EQ(tree.bar->ActiveGroup(), tree.groups[1]);
    ASSERT_EQ(other->GroupCount(), 2);
    EXPECT_EQ(other->GetGroup(1), moved);
    EXPECT_EQ(other->ActiveGroup(), resident);
    // The resident takes 200 - 4 - 20 = 176 pixels from top 2, so the newcomer starts at 178.
    EXPECT_EQ(BoxOf(moved), (Box{2, 178, 96, 20}));
}

// The indexes count the groups as first created. The two vectors hold one entry fewer than
// groupCount, because the removed group has no slot.
struct RemovalCase {
    const char* name;
    int groupCount, expanded, removed;
    bool destroy;     // destroyed while parented, else parented to nothing
    int nowExpanded;  // original index, -1 for none
    std::vector<int> tops, heights;  // of the remaining groups, in list order
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class BarRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(BarRemoval, ClosesTheGapAndKeepsAnExpandedGroupListed) {
    const RemovalCase& c = GetParam();
    Tree tree(c.groupCount, 200);
    tree.bar->SetActive(tree.groups[c.expanded]);
    TOmbrelGroup* leaving = tree.groups[c.removed];
    // Taken after SetActive has finished, so it holds the group's settled place and not one from
    // the middle of a switch.
    const Box before = BoxOf(leaving);

    int frames = 0;
    // Installed after the SetActive above, whose own frames would otherwise be counted and break
    // the zero expected below.
    ObserverScope observer([&] { ++frames; });
    if (c.destroy) {
        // The guard turns false once the group is destroyed, while the raw pointers in leaving and
        // tree.groups go on holding the old address.
        vcl::TGuard<TOmbrelGroup> gone(leaving);
        delete leaving;
        EXPECT_FALSE(gone);
    } else {
        leaving->SetParent(nullptr);
        EXPECT_EQ(leaving->Bar(), nullptr);
        EXPECT_EQ(BoxOf(leaving), before) << "a group that leaves keeps its bounds";
    }
    EXPECT_EQ(frames, 0) << "removal switches without animation";

    // Built by index, skipping the removed one, because after a destroy that entry of tree.groups
    // no longer points to a live object.
    std::vector<TOmbrelGroup*> remaining;
    for (int i = 0; i < c.groupCount; ++i)
        if (i != c.removed) remaining.push_back(tree.groups[i]);
    ASSERT_EQ(tree.bar->GroupCount(), static_cast<int>(remaining.size()));
    EXPECT_EQ(tree.bar->ActiveGroup(), c.nowExpanded < 0 ? nullptr : tree.groups[c.nowExpanded]);
    for (size_t i = 0; i < remaining.size(); ++i) {
        SCOPED_TRACE("remaining " + std::to_string(i));
        EXPECT_EQ(tree.bar->GetGroup(static_cast<int>(i)), remaining[i]);
        EXPECT_EQ(BoxOf(remaining[i]), (Box{2, c.tops[i], 96, c.heights[i]}));
    }
}

// When the expanded group leaves, the first group still listed is expanded: removing 0 expands 1,
// removing 1 or 2 expands 0. When a collapsed one leaves, the expanded group stays and grows from
// 156 to 200 - 4 - 20 = 176. The last two cases empty the bar, so their vectors are empty and the
// loop over the remaining groups does not run.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarRemoval,
    ::testing::Values(
        RemovalCase{"ExpandedFirstUnparented", 3, 0, 0, false, 1, {2, 178}, {176, 20}},
        RemovalCase{"ExpandedMiddleDestroyed", 3, 1, 1, true, 0, {2, 178}, {176, 20}},
        RemovalCase{"ExpandedLastUnparented", 3, 2, 2, false, 0, {2, 178}, {176, 20}},
        RemovalCase{"CollapsedMiddleUnparented", 3, 0, 1, false, 0, {2, 178}, {176, 20}},
        RemovalCase{"CollapsedLastDestroyed", 3, 1, 2, true, 1, {2, 22}, {20, 176}},
        RemovalCase{"CollapsedFirstDestroyed", 3, 2, 0, true, 2, {2, 22}, {20, 176}},
        RemovalCase{"OnlyGroupUnparented", 1, 0, 0, false, -1, {}, {}},
        RemovalCase{"OnlyGroupDestroyed", 1, 0, 0, true, -1, {}, {}}),
    CaseName<RemovalCase>);

// An emptied bar must behave like a new one: the next group to join is expanded and fills 200 - 4
// = 196 pixels.
TEST(BarMembership, RemovingTheLastGroupThenAddingOneExpandsIt) {
    Tree tree(1, 200);
    tree.groups[0]->SetParent(nullptr);
    EXPECT_EQ(tree.bar->ActiveGroup(), nullptr);
    TOmbrelGroup* fresh = tree.AddGroup();
    EXPECT_EQ(tree.bar->ActiveGroup(), fresh);
    EXPECT_EQ(BoxOf(fresh), (Box{2, 2, 96, 196}));
}

// Anything that is not a group may be a child of the bar; the bar neither lists nor moves it.
TEST(BarMembership, OtherChildrenAreNeitherListedNorMoved) {
    Tree tree(0, 200);
    auto* panel = new vcl::TCustomControl(tree.form);
    panel->SetBounds(10, 30, 40, 50);
    panel->SetParent(tree.bar);
    EXPECT_EQ(tree.bar->GroupCount(), 0);
    EXPECT_EQ(tree.bar->ActiveGroup(), nullptr);

    // A button is a type the groups list, but placed directly in the bar it counts as any other
    // child.
    auto* stray = new ombrel::TOmbrelButton(tree.form);
    stray->SetBounds(5, 5, 30, 30);
    stray->SetParent(tree.bar);
    EXPECT_EQ(tree.bar->GroupCount(), 0);

    TOmbrelGroup* g0 = tree.AddGroup();
    TOmbrelGroup* g1 = tree.AddGroup();
    // Changing the height and then the width makes the bar lay out again, which would move the
    // panel and the stray button if it treated them as groups. The expanded group gets 260 - 4 -
    // 20 = 236.
    tree.form->SetBounds(0, 0, 400, 260);
    tree.bar->SetWidth(120);
    EXPECT_EQ(tree.bar->GroupCount(), 2);
    EXPECT_EQ(BoxOf(g0), (Box{2, 2, 116, 236}));
    EXPECT_EQ(BoxOf(g1), (Box{2, 238, 116, 20}));
    EXPECT_EQ(BoxOf(panel), (Box{10, 30, 40, 50}));
    EXPECT_EQ(BoxOf(stray), (Box{5, 5, 30, 30}));

    // Taking out a child that was not listed must leave both the count and the expanded group
    // alone.
    panel->SetParent(nullptr);
    EXPECT_EQ(tree.bar->GroupCount(), 2);
    EXPECT_EQ(tree.bar->ActiveGroup(), g0);
}

// A class derived from the group is a group.
TEST(BarMembership, DerivedGroupsAreGroups) {
    struct Derived : TOmbrelGroup {
        using TOmbrelGroup::TOmbrelGroup;
    };
    Tree tree(0, 200);
    auto* group = new Derived(tree.form);
    group->SetParent(tree.bar);
    EXPECT_EQ(tree.bar->GetGroup(0), group);
    EXPECT_EQ(group->Bar(), tree.bar);
}

struct IndexCase {
    const char* name;
    int count, index;
    bool found;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class BarGetGroup : public ::testing::TestWithParam<IndexCase> {};

TEST_P(BarGetGroup, ListedOrNil) {
    const IndexCase& c = GetParam();
    Tree tree(c.count, 200);
    // The conditional reads tree.groups only when found is true, so the out-of-range indexes never
    // reach the vector.
    EXPECT_EQ(tree.bar->GetGroup(c.index), c.found ? tree.groups[c.index] : nullptr);
}

// With three groups the valid indexes are 0 to 2, so -1 and 3 sit just outside on either side. The
// two int limits would expose a range check whose arithmetic on the index overflows.
INSTANTIATE_TEST_SUITE_P(Cases, BarGetGroup,
                         ::testing::Values(IndexCase{"EmptyBarZero", 0, 0, false},
                                           IndexCase{"First", 3, 0, true},
                                           IndexCase{"Last", 3, 2, true},
                                           IndexCase{"MinusOne", 3, -1, false},
                                           IndexCase{"Count", 3, 3, false},
                                           IndexCase{"IntMin", 3, INT_MIN, false},
                                           IndexCase{"IntMax", 3, INT_MAX, false}),
                         CaseName<IndexCase>);

}  // namespace
}  // namespace layout_tests

// How a group stacks its buttons in 60-pixel slots from its scroll position and where it shows
// its two arrows.

#include <algorithm>
#include <climits>

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;
using ombrel::TOmbrelScroll;

// The box of a button scrolled out above the view. The width and height are -100 as well, not just
// the position.
const Box Parked{-100, -100, -100, -100};

// A group of the wanted height: either the only (so expanded) group of its bar, or the
// collapsed second group under an expanded first one.
struct GroupTree {
    // The bar keeps 4 pixels for its edges, so a lone group gets the wanted height from a bar of
    // height + 4. For a collapsed group the tree starts with one group, which is expanded because
    // it joined first; the tested one then joins at 20 high and the height argument goes unused.
    GroupTree(bool expanded, int height) : tree(expanded ? 0 : 1, expanded ? height + 4 : 200) {
        group = tree.AddGroup("Tested");
    }
    Tree tree;
    TOmbrelGroup* group;
};

// scrollDowns is the number of calls made and topIndex the position they should end at. The two
// differ when the calls run past the last button, as with 5 calls on three buttons ending at 2.
struct SlotCase {
    const char* name;
    bool expanded;
    int height;  // of the expanded group; a collapsed one is 20
    int buttons, scrollDowns;
    int topIndex;
    bool upShown, downShown;
};
// Lets a failing case be reported by its name instead of by the raw bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class GroupSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(GroupSlots, ButtonsArrowsAndScrollPosition) {
    const SlotCase& c = GetParam();
    GroupTree t(c.expanded, c.height);
    TOmbrelGroup* g = t.group;
    // Fatal, because every expected arrow below depends on this height to the pixel.
    ASSERT_EQ(g->Height(), c.expanded ? c.height : 20);
    auto buttons = t.tree.AddButtons(g, c.buttons);
    for (int i = 0; i < c.scrollDowns; ++i) g->ScrollDown();

    EXPECT_EQ(g->TopIndex(), c.topIndex);
    for (int i = 0; i < c.buttons; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(g->GetButton(i), buttons[i]);
        // Buttons before the scroll position are parked and hidden. The others get a slot and stay
        // visible even where they reach past the group's bottom edge; only the down arrow tells of
        // the overflow. With topIndex 1, button 2 is at 25 + 60 = 85.
        if (i < c.topIndex) {
            EXPECT_EQ(BoxOf(buttons[i]), Parked);
            EXPECT_FALSE(buttons[i]->Visible());
        } else {
            EXPECT_EQ(BoxOf(buttons[i]), (Box{1, 25 + 60 * (i - c.topIndex), g->Width() - 2, 60}));
            EXPECT_TRUE(buttons[i]->Visible());
        }
    }
    TOmbrelScroll* up = g->ScrollUpArrow();
    TOmbrelScroll* down = g->ScrollDownArrow();
    EXPECT_EQ(up->Visible(), c.upShown);
    EXPECT_EQ(down->Visible(), c.downShown);
    // The up arrow keeps this top whether shown or not, while the down arrow's top is checked only
    // when it is shown. Both keep their left edge 21 pixels in from the right even while hidden:
    // 96 - 21 = 75 in this bar.
    EXPECT_EQ(up->Top(), 25);
    if (c.downShown) {
        EXPECT_EQ(down->Top(), g->Height() - 20);
    }
    EXPECT_EQ(up->Left(), g->Width() - 21);
    EXPECT_EQ(down->Left(), g->Width() - 21);
    EXPECT_FALSE(g->Updating());
}

// The last of n shown buttons ends at 25 + 60n: one needs a height of 85 and three need 205, so 84
// and 204 are one pixel short and show the down arrow. Scrolling three buttons by one leaves two,
// which end at 145 and fit in 204. At height 84 even the last button alone overflows, so the down
// arrow stays although there is nothing further to scroll to. A collapsed group never shows it,
// but its up arrow does appear, at 25 and so below its own 20 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupSlots,
    ::testing::Values(
        SlotCase{"NoButtons", true, 196, 0, 0, 0, false, false},
        SlotCase{"NoButtonsScrollDownDoesNothing", true, 196, 0, 1, 0, false, false},
        SlotCase{"OneButtonFits", true, 85, 1, 0, 0, false, false},
        SlotCase{"OneButtonOnePixelShort", true, 84, 1, 0, 0, false, true},
        SlotCase{"ThreeButtonsFit", true, 205, 3, 0, 0, false, false},
        SlotCase{"ThreeButtonsOnePixelShort", true, 204, 3, 0, 0, false, true},
        SlotCase{"ScrolledOneNowFits", true, 204, 3, 1, 1, true, false},
        SlotCase{"ScrolledToTheLastStillOverflows", true, 84, 3, 2, 2, true, true},
        SlotCase{"ScrollDownStopsAtTheLast", true, 84, 3, 5, 2, true, true},
        SlotCase{"CollapsedNeverShowsDown", false, 20, 2, 0, 0, false, false},
        SlotCase{"CollapsedScrolledShowsUpBelowItself", false, 20, 3, 1, 1, true, false}),
    CaseName<SlotCase>);

// A bar too short for its groups gives the expanded group a negative height: every slot
// overflows it.
TEST(GroupArrows, NegativeHeightOverflowsAtOnce) {
    // Four groups in a bar 50 high: 50 - 4 - 3 * 20 = -14 for the expanded one.
    Tree tree(4, 50);
    TOmbrelGroup* g = tree.groups[0];
    ASSERT_EQ(g->Height(), -14);
    auto buttons = tree.AddButtons(g, 2);
    // Slots are counted from the group's top and ignore its height, so the second button is still
    // at 85. The down arrow is counted from the bottom, which gives -14 - 20 = -34.
    EXPECT_EQ(BoxOf(buttons[1]), (Box{1, 85, 94, 60}));
    EXPECT_TRUE(g->ScrollDownArrow()->Visible());
    EXPECT_EQ(g->ScrollDownArrow()->Top(), -34);
}

TEST(GroupArrows, BothArrowsLieAboveAllButtonsDownTopmost) {
    GroupTree t(true, 100);
    t.tree.AddButtons(t.group, 4);
    // After one step three buttons remain and end at 205, well past 100, so both arrows are on
    // show when the stacking is checked.
    t.group->ScrollDown();
    TOmbrelGroup* g = t.group;
    const int n = g->ControlCount();
    // Four buttons and the two arrows; a control later in this list lies above the earlier ones.
    ASSERT_EQ(n, 6);
    EXPECT_EQ(g->Controls(n - 1), g->ScrollDownArrow());
    EXPECT_EQ(g->Controls(n - 2), g->ScrollUpArrow());
    // Qt stacks the same way.
    const QObjectList& children = g->children();
    EXPECT_EQ(children.back(), static_cast<QObject*>(g->ScrollDownArrow()));
}

// Collapsed, the group hides its down arrow despite three buttons. Expanded, it is 200 - 4 - 20 =
// 176 high, the buttons end at 205, and the arrow appears at 176 - 20 = 156.
TEST(GroupArrows, AGroupThatBecomesExpandedShowsItsDownArrow) {
    Tree tree(2, 200);
    TOmbrelGroup* g = tree.groups[1];
    tree.AddButtons(g, 3);
    EXPECT_FALSE(g->ScrollDownArrow()->Visible());
    tree.bar->SetActive(g);
    ASSERT_EQ(g->Height(), 176);
    EXPECT_TRUE(g->ScrollDownArrow()->Visible());
    EXPECT_EQ(g->ScrollDownArrow()->Top(), 156);
    EXPECT_FALSE(tree.groups[0]->ScrollDownArrow()->Visible());
}

TEST(GroupArrows, NewGroupHasHiddenArrowsAndTheUpArrowAt25) {
    Tree tree;
    // No parent is set, so everything below is what the constructor leaves behind. The arrows have
    // no Owner and are tied to the group through Group().
    auto* g = new TOmbrelGroup(tree.form);
    EXPECT_FALSE(g->ScrollUpArrow()->Visible());
    EXPECT_FALSE(g->ScrollDownArrow()->Visible());
    EXPECT_EQ(g->ScrollUpArrow()->Top(), 25);
    EXPECT_EQ(g->ScrollUpArrow()->Style(), ombrel::osUp);
    EXPECT_EQ(g->ScrollDownArrow()->Style(), ombrel::osDown);
    EXPECT_EQ(g->ScrollUpArrow()->Group(), g);
    EXPECT_EQ(g->ScrollDownArrow()->Group(), g);
    EXPECT_EQ(g->ScrollUpArrow()->Owner(), nullptr);
    EXPECT_EQ(g->ScrollDownArrow()->Owner(), nullptr);
    EXPECT_EQ(g->TopIndex(), 0);
    EXPECT_EQ(g->ButtonCount(), 0);
    EXPECT_EQ(g->ButtonHeight(), 60);
    EXPECT_EQ(g->Font()->Color(), vcl::clBlack);
    EXPECT_TRUE(g->ParentFont());
    EXPECT_TRUE(g->ControlStyle().Contains(vcl::csAcceptsControls));
    EXPECT_FALSE(g->Sliding());
    EXPECT_EQ(g->Bar(), nullptr);
}

// Outside a bar a group lays out and paints as in a default bar, never counts as expanded and
// ignores presses.
TEST(GroupWithoutABar, LaysOutPaintsAndIgnoresPresses) {
    Tree tree;
    auto* g = new TOmbrelGroup(tree.form);
    g->SetBounds(0, 0, 80, 90);
    auto buttons = tree.AddButtons(g, 3);
    g->ScrollDown();
    // After one step the two remaining buttons end at 145, past the height of 90, yet the down
    // arrow stays hidden because a group without a bar does not count as expanded. The up arrow
    // depends only on the scroll position and is shown.
    EXPECT_EQ(BoxOf(buttons[0]), Parked);
    EXPECT_EQ(BoxOf(buttons[1]), (Box{1, 25, 78, 60}));
    EXPECT_TRUE(g->ScrollUpArrow()->Visible());
    EXPECT_FALSE(g->ScrollDownArrow()->Visible());
    // The press must pass without effect although there is no bar to ask for an expansion.
    g->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(5, 5));
    g->Repaint();
    // The header is the top 20 rows: (1, 1) lies on its light inner edge and (79, 19) is its dark
    // bottom-right corner. Below it the group paints the colour a new bar has.
    EXPECT_PIXEL(*g, 1, 1, vcl::clWhite);
    EXPECT_PIXEL(*g, 79, 19, vcl::clBlack);
    EXPECT_RECT_FILLED(*g, vcl::Rect(0, 20, 80, 90), vcl::clInactiveCaption);
}

// At either end of the range nothing is laid out: an arrow shown by hand stays shown.
TEST(GroupScroll, AtEitherEndNothingIsLaidOut) {
    GroupTree t(true, 100);
    t.tree.AddButtons(t.group, 2);
    TOmbrelGroup* g = t.group;
    // Both arrows are put in the state a layout would not leave at position 0: two buttons end at
    // 145 in a height of 100, so it would show the down arrow and hide the up arrow. The up arrow
    // still showing after ScrollUp proves that no layout ran.
    g->ScrollDownArrow()->Hide();
    g->ScrollUpArrow()->Show();
    g->ScrollUp();
    EXPECT_EQ(g->TopIndex(), 0);
    EXPECT_TRUE(g->ScrollUpArrow()->Visible());

    g->ScrollDown();
    ASSERT_EQ(g->TopIndex(), 1);
    // The same trick at the other end: at position 1 a layout would show this arrow again, so its
    // staying hidden shows that the second ScrollDown did nothing.
    g->ScrollUpArrow()->Hide();
    g->ScrollDown();
    EXPECT_EQ(g->TopIndex(), 1);
    EXPECT_FALSE(g->ScrollUpArrow()->Visible());

    // This step does change the position. The up arrow was hidden already, so it is the first
    // button's return from its parked place to 25 that shows the layout ran.
    g->ScrollUp();
    EXPECT_EQ(g->TopIndex(), 0);
    EXPECT_FALSE(g->ScrollUpArrow()->Visible());
    EXPECT_EQ(g->GetButton(0)->Top(), 25);
}

// topIndex is reached by that many ScrollDown calls before the removal, and removed is a list
// index at that time.
struct RemoveCase {
    const char* name;
    int buttons, topIndex, removed;
    bool destroy;
    int topIndexAfter;
    int firstShown;  // original index of the button in the first slot, -1 for none
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class GroupRemoveButton : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(GroupRemoveButton, ScrollPositionStaysInRange) {
    const RemoveCase& c = GetParam();
    GroupTree t(true, 300);
    auto buttons = t.tree.AddButtons(t.group, c.buttons);
    for (int i = 0; i < c.topIndex; ++i) t.group->ScrollDown();
    ASSERT_EQ(t.group->TopIndex(), c.topIndex);

    // buttons loses an entry below, so the original numbering is kept here for firstShown. After a
    // destroy the copy still holds the dead pointer, which is harmless only because firstShown
    // never names the removed button.
    const std::vector<TOmbrelButton*> original = buttons;
    TOmbrelButton* leaving = buttons[c.removed];
    if (c.destroy) {
        delete leaving;
    } else {
        leaving->SetParent(nullptr);
        EXPECT_EQ(leaving->Group(), nullptr);
    }
    buttons.erase(buttons.begin() + c.removed);

    EXPECT_EQ(t.group->ButtonCount(), c.buttons - 1);
    EXPECT_EQ(t.group->TopIndex(), c.topIndexAfter);
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(t.group->GetButton(static_cast<int>(i)), buttons[i]);
    if (c.firstShown >= 0) {
        // The button at the scroll position is the one in the first slot, whatever was removed
        // before it.
        auto* first = t.group->GetButton(c.topIndexAfter);
        EXPECT_EQ(first, original[c.firstShown]);
        EXPECT_EQ(first->Top(), 25);
        EXPECT_TRUE(first->Visible());
    }
    EXPECT_EQ(t.group->ScrollUpArrow()->Visible(), c.topIndexAfter != 0);
}

// The position is an index and does not follow a button. Removing button 0 of four at position 2
// leaves 1, 2, 3 with the position still 2, so button 3 moves into the first slot. Only when the
// index would pass the end is it lowered: removing the last of three at position 2 leaves two
// buttons and position 1. An emptied group ends at 0, with no first button to check.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRemoveButton,
    ::testing::Values(RemoveCase{"ScrolledToTheLastRemoveIt", 3, 2, 2, false, 1, 1},
                      RemoveCase{"ScrolledToTheLastDestroyIt", 3, 2, 2, true, 1, 1},
                      RemoveCase{"AboveTheViewNextMovesUp", 4, 2, 0, false, 2, 3},
                      RemoveCase{"TheFirstShown", 3, 1, 1, true, 1, 2},
                      RemoveCase{"BelowTheView", 4, 1, 3, false, 1, 1},
                      RemoveCase{"TheOnlyButton", 1, 0, 0, true, 0, -1},
                      RemoveCase{"LastOfTwoScrolledBackToZero", 2, 1, 1, false, 0, 0}),
    CaseName<RemoveCase>);

struct ReorderCase {
    const char* name;
    int buttons, topIndex;
    int moved, newTop;
    std::vector<int> order;  // original indexes in list order afterwards
};
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << c.name; }

class GroupReorder : public ::testing::TestWithParam<ReorderCase> {};

// Moving a button's Top from code sorts the list by Top and lays out again.
TEST_P(GroupReorder, ButtonLandsInTheSlotItsTopRanksItTo) {
    const ReorderCase& c = GetParam();
    GroupTree t(true, 400);
    auto buttons = t.tree.AddButtons(t.group, c.buttons);
    for (int i = 0; i < c.topIndex; ++i) t.group->ScrollDown();
    // The new top only decides the rank; the layout that follows replaces it with the top of the
    // slot the button lands in.
    buttons[c.moved]->SetTop(c.newTop);

    EXPECT_EQ(t.group->TopIndex(), c.topIndex);
    for (int i = 0; i < c.buttons; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        TOmbrelButton* b = t.group->GetButton(i);
        EXPECT_EQ(b, buttons[c.order[i]]);
        // A button ranked before the scroll position is parked, so the scroll position holds while
        // the buttons around it change.
        const Box want = i < c.topIndex ? Parked : Box{1, 25 + 60 * (i - c.topIndex), 94, 60};
        EXPECT_EQ(BoxOf(b), want);
    }
}

// Unscrolled, four buttons have the tops 25, 85, 145 and 205, so moving the last to 50 ranks it
// second. Scrolled by one, three buttons have -100, 25 and 85; moving the last to 0 puts it behind
// the parked button and ahead of the one in view, which gives 0, 2, 1.
INSTANTIATE_TEST_SUITE_P(Cases, GroupReorder,
                         ::testing::Values(ReorderCase{"FirstToTheBottom", 3, 0, 0, 500, {1, 2, 0}},
                                           ReorderCase{"LastToTheTop", 3, 0, 2, 0, {2, 0, 1}},
                                           ReorderCase{"LastBetweenFirstAndSecond", 4, 0, 3, 50, {0, 3, 1, 2}},
                                           ReorderCase{"ScrolledKeepsItsPosition", 3, 1, 2, 0, {0, 2, 1}}),
                         CaseName<ReorderCase>);

// Button 2 is moved to 25, where button 0 already is. The order of the two is left open, so the
// test accepts both, but they must still end in separate slots at 25 and 85 with button 1 behind
// them.
TEST(GroupReorderTies, EqualTopsEndInEitherOrder) {
    GroupTree t(true, 400);
    auto buttons = t.tree.AddButtons(t.group, 3);
    buttons[2]->SetTop(25);
    TOmbrelButton* first = t.group->GetButton(0);
    TOmbrelButton* second = t.group->GetButton(1);
    EXPECT_TRUE((first == buttons[0] && second == buttons[2]) || (first == buttons[2] && second == buttons[0]));
    EXPECT_EQ(t.group->GetButton(2), buttons[1]);
    EXPECT_EQ(first->Top(), 25);
    EXPECT_EQ(second->Top(), 85);
}

// The tops already rise in list order, so an explicit sort must change nothing.
TEST(GroupReorderTies, ReorderButtonsFromCodeKeepsASortedList) {
    GroupTree t(true, 400);
    auto buttons = t.tree.AddButtons(t.group, 3);
    t.group->ReorderButtons();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.group->GetButton(i), buttons[i]);
}

TEST(GroupMembership, NewButtonTakesTheLastSlotWhateverItsBounds) {
    GroupTree t(true, 300);
    t.tree.AddButtons(t.group, 2);
    auto* late = new TOmbrelButton(t.tree.form);
    // With a top of 0 this button would come first if joining sorted by Top. It goes to the end
    // instead, at 25 + 2 * 60 = 145, and loses its own size to the slot's.
    late->SetBounds(5, 0, 10, 10);
    late->SetParent(t.group);
    EXPECT_EQ(late->Group(), t.group);
    EXPECT_EQ(t.group->GetButton(2), late);
    EXPECT_EQ(BoxOf(late), (Box{1, 145, 94, 60}));
}

TEST(GroupMembership, OtherChildrenAreNeitherListedNorMoved) {
    GroupTree t(true, 300);
    auto buttons = t.tree.AddButtons(t.group, 1);
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetBounds(3, 30, 20, 20);
    // Parented between two buttons, so the panel sits among them in the group's children and would
    // shift the button count or the slots if it were listed.
    panel->SetParent(t.group);
    t.tree.AddButton(t.group);
    // The scroll and the width change each lay the group out again, and neither may touch the
    // panel. Both buttons fit in 300 pixels, yet scrolling is still allowed.
    t.group->ScrollDown();
    t.tree.bar->SetWidth(140);
    EXPECT_EQ(t.group->ButtonCount(), 2);
    EXPECT_EQ(BoxOf(panel), (Box{3, 30, 20, 20}));
    // Removing a child that is not a button must not adjust the scroll position.
    panel->SetParent(nullptr);
    EXPECT_EQ(t.group->ButtonCount(), 2);
    EXPECT_EQ(t.group->TopIndex(), 1);
}

struct ButtonIndexCase {
    const char* name;
    int count, index;
    bool found;
};
void PrintTo(const ButtonIndexCase& c, std::ostream* os) { *os << c.name; }

class GroupGetButton : public ::testing::TestWithParam<ButtonIndexCase> {};

TEST_P(GroupGetButton, ListedOrNil) {
    const ButtonIndexCase& c = GetParam();
    GroupTree t(true, 300);
    auto buttons = t.tree.AddButtons(t.group, c.count);
    // Only the chosen branch is evaluated, so an index that should not be found is never used on
    // the vector.
    EXPECT_EQ(t.group->GetButton(c.index), c.found ? buttons[c.index] : nullptr);
}

// Index 2 with two buttons is the first one past the end. The int limits check that the range test
// copes with the extremes.
INSTANTIATE_TEST_SUITE_P(Cases, GroupGetButton,
                         ::testing::Values(ButtonIndexCase{"EmptyGroupZero", 0, 0, false},
                                           ButtonIndexCase{"First", 2, 0, true},
                                           ButtonIndexCase{"Last", 2, 1, true},
                                           ButtonIndexCase{"MinusOne", 2, -1, false},
                                           ButtonIndexCase{"Count", 2, 2, false},
                                           ButtonIndexCase{"IntMin", 2, INT_MIN, false},
                                           ButtonIndexCase{"IntMax", 2, INT_MAX, false}),
                         CaseName<ButtonIndexCase>);

// onExpanded picks the group that gets the message, and expands tells whether the press should
// start a switch.
struct PressCase {
    const char* name;
    uint32_t message;
    bool onExpanded;
    bool expands;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class GroupPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(GroupPress, OnlyALeftPressOnACollapsedGroupExpandsIt) {
    const PressCase& c = GetParam();
    Tree tree(3, 200);
    // Group 0 joined first and is therefore expanded; group 2 is collapsed.
    TOmbrelGroup* pressed = c.onExpanded ? tree.groups[0] : tree.groups[2];
    int frames = 0;
    ObserverScope observer([&] { ++frames; });
    // Perform hands the message straight to the group. The point (10, 10) lies within the 20
    // pixels of a collapsed group.
    pressed->Perform(c.message, 0, vcl::PackPoint(10, 10));
    EXPECT_EQ(tree.bar->ActiveGroup(), c.expands ? pressed : tree.groups[0]);
    EXPECT_EQ(frames > 0, c.expands) << "an expansion slides";
    // The expanded one of three groups gets 200 - 4 - 2 * 20 = 156, whether it was expanded from
    // the start or by the press.
    EXPECT_EQ(pressed->Height(), c.expands || c.onExpanded ? 156 : 20);
}

// The release case sends no press first, so it shows that the switch hangs on the button going
// down. A left press on the expanded group must cause no frames at all, not a switch to itself.
INSTANTIATE_TEST_SUITE_P(Cases, GroupPress,
                         ::testing::Values(PressCase{"LeftOnCollapsed", vcl::WM_LBUTTONDOWN, false, true},
                                           PressCase{"RightOnCollapsed", vcl::WM_RBUTTONDOWN, false, false},
                                           PressCase{"MiddleOnCollapsed", vcl::WM_MBUTTONDOWN, false, false},
                                           PressCase{"LeftReleaseOnCollapsed", vcl::WM_LBUTTONUP, false, false},
                                           PressCase{"LeftOnExpanded", vcl::WM_LBUTTONDOWN, true, false}),
                         CaseName<PressCase>);

}  // namespace
}  // namespace layout_tests

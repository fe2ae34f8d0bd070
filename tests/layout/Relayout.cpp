// A layout pass over groups whose size did not change: their buttons stay where they are, and
// whatever other code changed among them (a button hidden, a parked button shown, a button
// squeezed by its constraints) is put back as a fresh layout would put it.

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

const Box Parked{-100, -100, -100, -100};

// Three groups of four buttons; the second is scrolled by one. Every group is laid out again
// when the form (and so the docked bar) grows by 20 pixels.
struct RelayoutTree {
    RelayoutTree() : tree(3, 250) {
        for (TOmbrelGroup* group : tree.groups) buttons.push_back(tree.AddButtons(group, 4));
        tree.groups[1]->ScrollDown();
    }
    void Grow() { tree.form->SetBounds(0, 0, 400, tree.form->Height() + 20); }
    // Where a fresh layout puts button i of group g.
    Box Slot(int g, int i) const {
        const TOmbrelGroup* group = tree.groups[static_cast<size_t>(g)];
        if (i < group->TopIndex()) return Parked;
        return {1, 25 + 60 * (i - group->TopIndex()), group->Width() - 2, 60};
    }
    Tree tree;
    std::vector<std::vector<TOmbrelButton*>> buttons;
};

struct Meddle {
    const char* name;
    int group, button;
    std::function<void(TOmbrelButton*)> change;
};
void PrintTo(const Meddle& m, std::ostream* os) { *os << m.name; }

class Relayout : public ::testing::TestWithParam<Meddle> {};

TEST_P(Relayout, EveryButtonEndsInItsSlotAndTheArrowsFollowTheSize) {
    const Meddle& m = GetParam();
    RelayoutTree t;
    TOmbrelGroup* expanded = t.tree.groups[0];
    ASSERT_EQ(expanded, t.tree.bar->ActiveGroup());
    if (m.change) m.change(t.buttons[static_cast<size_t>(m.group)][static_cast<size_t>(m.button)]);
    const int before = expanded->Height();

    t.Grow();

    ASSERT_EQ(expanded->Height(), before + 20);
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("group " + std::to_string(g) + ", button " + std::to_string(i));
            const TOmbrelButton* button = t.buttons[static_cast<size_t>(g)][static_cast<size_t>(i)];
            EXPECT_EQ(BoxOf(button), t.Slot(g, i));
            EXPECT_EQ(button->Visible(), i >= t.tree.groups[static_cast<size_t>(g)]->TopIndex());
        }
    // The expanded group overflows: its down arrow stands at its new bottom.
    EXPECT_TRUE(expanded->ScrollDownArrow()->Visible());
    EXPECT_EQ(expanded->ScrollDownArrow()->Top(), expanded->Height() - 20);
    EXPECT_FALSE(t.tree.groups[2]->ScrollDownArrow()->Visible());
    EXPECT_TRUE(t.tree.groups[1]->ScrollUpArrow()->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Relayout,
    ::testing::Values(Meddle{"NothingChanged", 0, 0, {}},
                      Meddle{"ACollapsedGroupsButtonHidden", 2, 3, [](TOmbrelButton* b) { b->Hide(); }},
                      Meddle{"TheExpandedGroupsButtonHidden", 0, 1, [](TOmbrelButton* b) { b->Hide(); }},
                      Meddle{"AParkedButtonShown", 1, 0, [](TOmbrelButton* b) { b->Show(); }}),
    CaseName<Meddle>);

// Constraints that refuse the slot's width keep the button at the width they allow, as the
// first layout left it.
TEST(RelayoutConstraints, AConstrainedButtonKeepsTheWidthItsConstraintsAllow) {
    RelayoutTree t;
    TOmbrelButton* button = t.buttons[2][1];
    vcl::TSizeConstraints narrow = button->Constraints();
    narrow.MaxWidth = 50;
    button->SetConstraints(narrow);
    t.tree.groups[2]->UpdateButtons();
    ASSERT_EQ(BoxOf(button), (Box{1, 85, 50, 60}));

    t.Grow();

    EXPECT_EQ(BoxOf(button), (Box{1, 85, 50, 60}));
    EXPECT_EQ(BoxOf(t.buttons[2][2]), t.Slot(2, 2));
}

}  // namespace
}  // namespace layout_tests

// A group whose layout still stands takes only the arrows' steps when it is laid out again.
// Each case builds the same tree twice, makes the same change on both sides and lays out
// again; on one side a no-op change of a child's constraints first ends the group's promise
// that its layout stands, so that side lays out in full. After each layout, and after one
// more with nothing changed, both sides must have been told the same, stand the same, stack
// the same in Qt and paint the same.

#include <QApplication>
#include <QImage>

#include "GroupState.h"
#include "LoggedButton.h"
#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

struct Side;
struct StandCase {
    const char* name;
    Place place;
    int scrolls;  // ScrollDown calls before the change
    std::function<void(Side&)> change;
};
void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

struct Side {
    Side(const StandCase& c, bool full) : full(full), place(c.place), tree(c.place == Place::NoBar ? 0 : 3, 300) {
        if (c.place == Place::NoBar) {
            group = new TOmbrelGroup(tree.form);
            group->SetParent(tree.form);
            group->SetBounds(150, 0, 100, 250);
        } else {
            group = tree.groups[c.place == Place::Expanded ? 0 : 1];
        }
        QObject::connect(group, &TOmbrelGroup::topIndexChanged,
                         [this](int index) { journal.push_back("topIndex " + std::to_string(index)); });
        for (int i = 0; i < 6; ++i) buttons.push_back(AddButton(group));
        for (int i = 0; i < c.scrolls; ++i) group->ScrollDown();
        tree.form->Show();
        vcl::Application->ProcessMessages();
        journal.clear();
    }

    LoggedButton* AddButton(TOmbrelGroup* to) {
        auto* button = new LoggedButton(tree.form, &journal);
        button->SetName("B" + std::to_string(made++));
        button->SetCaption(button->Name());
        button->SetParent(to);
        return button;
    }

    void Relayout() {
        if (full && group->ControlCount() > 0) {
            vcl::TControl* child = group->Controls(0);
            child->SetConstraints(child->Constraints());
        }
        journal.push_back("relayout");
        if (place == Place::NoBar) group->UpdateButtons();
        else tree.bar->UpdateGroups();
    }

    std::vector<std::string> State(bool qtStacking) const { return GroupState(*group, qtStacking); }

    bool full;
    Place place;
    Tree tree;
    TOmbrelGroup* group = nullptr;
    std::vector<LoggedButton*> buttons;
    int made = 0;
    Journal journal;
};

// What a layout leaves, worked out here: both sides could skip alike if the group's promise
// outlived a change that also ends it on the full side.
void ExpectLaidOut(const Side& s) {
    const TOmbrelGroup* g = s.group;
    for (int i = 0; i < g->ButtonCount(); ++i) {
        const TOmbrelButton* b = g->GetButton(i);
        const vcl::TSizeConstraints& limits = b->Constraints();
        const bool parked = i < g->TopIndex();
        const Box slot = parked ? Box{-100, -100, limits.ClampWidth(-100), limits.ClampHeight(-100)}
                                : Box{1, 25 + 60 * (i - g->TopIndex()), limits.ClampWidth(g->Width() - 2),
                                      limits.ClampHeight(60)};
        EXPECT_EQ(BoxOf(b), slot) << b->Name();
        EXPECT_EQ(b->Visible(), !parked) << b->Name();
    }
    if (g->ScrollUpArrow()) EXPECT_EQ(g->ScrollUpArrow()->Visible(), g->TopIndex() != 0);
    const int shown = g->ButtonCount() - g->TopIndex();
    const bool overflow = shown > 0 && 25 + 60 * shown > g->Height();
    if (g->ScrollDownArrow()) {
        EXPECT_EQ(g->ScrollDownArrow()->Visible(), overflow && g->Bar() && g->Bar()->ActiveGroup() == g);
        if (overflow) EXPECT_EQ(g->ScrollDownArrow()->Top(), g->Height() - 20);
    }
}

class StandingLayout : public ::testing::TestWithParam<StandCase> {};

TEST_P(StandingLayout, TellsPlacesStacksAndPaintsAsAFullLayout) {
    const StandCase& c = GetParam();
    Side quick(c, false), full(c, true);
    auto compare = [&](const std::string& when) {
        ASSERT_EQ(quick.journal, full.journal) << when;
        ASSERT_EQ(quick.State(false), full.State(false)) << when;
        const QImage before = quick.tree.form->grab().toImage();
        ASSERT_EQ(before, full.tree.form->grab().toImage()) << when;
        vcl::Application->ProcessMessages();
        ASSERT_EQ(quick.State(true), full.State(true)) << when;
        ASSERT_EQ(quick.tree.form->grab().toImage(), before) << when;
    };
    // Nothing changed yet: the quick side skips, the full side places everything.
    quick.Relayout();
    full.Relayout();
    compare("before the change");
    c.change(quick);
    c.change(full);
    compare("change");
    quick.Relayout();
    full.Relayout();
    compare("layout after the change");
    quick.Relayout();
    full.Relayout();
    compare("layout again");
    ExpectLaidOut(quick);
}

// Each input of the button layout, changed by the ways other code can change it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandingLayout,
    ::testing::Values(
        // The group's size.
        StandCase{"BarTaller", Place::Expanded, 0, [](Side& s) { s.tree.form->SetBounds(0, 0, 400, 420); }},
        StandCase{"BarShorter", Place::Expanded, 0, [](Side& s) { s.tree.form->SetBounds(0, 0, 400, 150); }},
        StandCase{"BarWider", Place::Collapsed, 0, [](Side& s) { s.tree.bar->SetWidth(130); }},
        StandCase{"GroupInNoBarResized", Place::NoBar, 1, [](Side& s) { s.group->SetBounds(150, 0, 80, 120); }},
        StandCase{"GroupInNoBarNarrowed", Place::NoBar, 0, [](Side& s) { s.group->SetBounds(150, 0, 70, 250); }},
        StandCase{"GroupInNoBarShortened", Place::NoBar, 0, [](Side& s) { s.group->SetBounds(150, 0, 100, 90); }},
        // The scroll position.
        StandCase{"ScrolledDown", Place::Expanded, 0, [](Side& s) { s.group->ScrollDown(); }},
        StandCase{"ScrolledUp", Place::Collapsed, 2, [](Side& s) { s.group->ScrollUp(); }},
        // The list of buttons.
        StandCase{"ButtonJoined", Place::Collapsed, 0, [](Side& s) { s.AddButton(s.group); }},
        StandCase{"ButtonDestroyed", Place::Expanded, 1, [](Side& s) { delete s.buttons[2]; }},
        StandCase{"ButtonMovedAway", Place::Expanded, 0,
                  [](Side& s) { s.buttons[1]->SetParent(s.tree.groups.back()); }},
        StandCase{"ButtonDraggedDown", Place::Expanded, 0, [](Side& s) { s.buttons[0]->SetTop(200); }},
        StandCase{"ButtonMovedInQt", Place::Collapsed, 0,
                  [](Side& s) { static_cast<QWidget*>(s.buttons[0])->move(1, 300); }},
        // The buttons' bounds, visibility and constraints.
        StandCase{"ButtonHidden", Place::Collapsed, 0, [](Side& s) { s.buttons[3]->Hide(); }},
        StandCase{"ParkedButtonShown", Place::Expanded, 2, [](Side& s) { s.buttons[0]->Show(); }},
        StandCase{"ButtonConstrained", Place::Expanded, 0,
                  [](Side& s) { s.buttons[1]->SetConstraints({0, 0, 50, 40}); }},
        StandCase{"ButtonFreedOfConstraints", Place::Collapsed, 0,
                  [](Side& s) {
                      s.buttons[1]->SetConstraints({0, 0, 50, 40});
                      s.Relayout();
                      s.buttons[1]->SetConstraints({});
                  }},
        StandCase{"ButtonResizedInQt", Place::Expanded, 0,
                  [](Side& s) { static_cast<QWidget*>(s.buttons[2])->resize(30, 30); }},
        // The arrows and what places them.
        StandCase{"DownArrowMoved", Place::Expanded, 0, [](Side& s) { s.group->ScrollDownArrow()->SetTop(3); }},
        StandCase{"UpArrowShown", Place::Collapsed, 0, [](Side& s) { s.group->ScrollUpArrow()->Show(); }},
        StandCase{"UpArrowHidden", Place::Expanded, 1, [](Side& s) { s.group->ScrollUpArrow()->Hide(); }},
        StandCase{"DownArrowDestroyed", Place::Expanded, 0, [](Side& s) { delete s.group->ScrollDownArrow(); }},
        StandCase{"ArrowSentToBack", Place::Expanded, 1, [](Side& s) { s.group->ScrollUpArrow()->SendToBack(); }},
        StandCase{"OtherGroupExpanded", Place::Expanded, 0, [](Side& s) { s.tree.bar->SetActive(s.tree.groups[2]); }},
        StandCase{"ThisGroupExpanded", Place::Collapsed, 1, [](Side& s) { s.tree.bar->SetActive(s.group); }},
        // Code run by a layout's own call changes a child it placed already.
        StandCase{"HiddenWhileLaidOut", Place::Collapsed, 0,
                  [](Side& s) {
                      LoggedButton* hidden = s.buttons[1];
                      s.buttons[4]->OnSize = [hidden] { hidden->Hide(); };
                      s.tree.bar->SetWidth(120);
                  }},
        StandCase{"ScrolledWhileLaidOut", Place::Expanded, 0,
                  [](Side& s) {
                      TOmbrelGroup* group = s.group;
                      s.buttons[5]->OnSize = [group] { group->ScrollDown(); };
                      s.tree.bar->SetWidth(120);
                  }},
        StandCase{"SelfResizedWhileLaidOut", Place::Expanded, 0,
                  [](Side& s) {
                      LoggedButton* b = s.buttons[2];
                      b->OnSize = [b] { b->SetConstraints({0, 0, 40, 0}); };
                      s.tree.bar->SetWidth(120);
                  }}),
    CaseName<StandCase>);

}  // namespace
}  // namespace layout_tests

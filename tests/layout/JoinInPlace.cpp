// A button that joins a group whose layout still stands is placed alone, and Qt may raise the
// arrows over it later. Each case builds the same group twice, once with every join laid out
// in full (a no-op change of an arrow's constraints before each join ends the group's
// promise that its layout stands), and compares after every join what each side was told,
// where everything stands, both child orders and the pixels.

#include <QApplication>
#include <QImage>
#include <map>

#include "GroupState.h"
#include "LoggedButton.h"
#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

struct JoinCase {
    const char* name;
    Place place;
    int height;  // of the bar (expanded, collapsed) or the group (no bar)
    bool shown;
    int before, scrollDowns, after;  // joins, scrolls down, joins
    std::function<void(TOmbrelButton*)> prepare;  // each button before it joins
};
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

struct Side {
    Side(const JoinCase& c, bool full) : full(full), tree(c.place == Place::Collapsed ? 1 : 0, c.height) {
        if (c.place == Place::NoBar) {
            group = new TOmbrelGroup(tree.form);
            group->SetParent(tree.form);
            group->SetBounds(0, 0, 100, c.height);
        } else {
            group = tree.AddGroup("Tested");
        }
        QObject::connect(group, &TOmbrelGroup::topIndexChanged,
                         [this](int index) { journal.push_back("topIndex " + std::to_string(index)); });
        if (c.shown) {
            tree.form->Show();
            vcl::Application->ProcessMessages();
        }
    }

    void Join(const JoinCase& c) {
        auto* button = new LoggedButton(tree.form, &journal);
        button->SetName("B" + std::to_string(buttons.size()));
        button->SetCaption(button->Name());
        if (c.prepare) c.prepare(button);
        buttons.push_back(button);
        if (full) group->ScrollUpArrow()->SetConstraints(group->ScrollUpArrow()->Constraints());
        journal.push_back("join " + button->Name());
        button->SetParent(group);
    }

    std::vector<std::string> State(bool qtStacking) const { return GroupState(*group, qtStacking); }

    bool full;
    Tree tree;
    TOmbrelGroup* group = nullptr;
    std::vector<TOmbrelButton*> buttons;
    Journal journal;
};

class JoinInPlace : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinInPlace, TellsPlacesStacksAndPaintsAsAFullLayout) {
    const JoinCase& c = GetParam();
    Side quick(c, false), full(c, true);
    auto compare = [&](const std::string& when) {
        ASSERT_EQ(quick.journal, full.journal) << when;
        ASSERT_EQ(quick.State(false), full.State(false)) << when;
        // The pixels before Qt's stacking settles, and Qt's stacking after.
        const QImage before = quick.tree.form->grab().toImage();
        if (c.shown) ASSERT_EQ(before, full.tree.form->grab().toImage()) << when;
        vcl::Application->ProcessMessages();
        ASSERT_EQ(quick.State(true), full.State(true)) << when;
        if (c.shown) ASSERT_EQ(quick.tree.form->grab().toImage(), before) << when;
    };
    for (int i = 0; i < c.before; ++i) {
        quick.Join(c);
        full.Join(c);
        compare("join " + std::to_string(i));
    }
    for (int i = 0; i < c.scrollDowns; ++i) {
        quick.group->ScrollDown();
        full.group->ScrollDown();
        compare("scroll " + std::to_string(i));
    }
    for (int i = 0; i < c.after; ++i) {
        quick.Join(c);
        full.Join(c);
        compare("join after scrolling " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinInPlace,
    ::testing::Values(
        // 196 high: the third button lies under the down arrow, the fourth below the group.
        JoinCase{"ExpandedShown", Place::Expanded, 200, true, 8, 0, 0, nullptr},
        JoinCase{"ExpandedHidden", Place::Expanded, 200, false, 8, 0, 0, nullptr},
        JoinCase{"ExpandedTall", Place::Expanded, 600, true, 12, 0, 0, nullptr},
        JoinCase{"Collapsed", Place::Collapsed, 200, true, 5, 0, 0, nullptr},
        JoinCase{"Scrolled", Place::Expanded, 200, true, 6, 2, 5, nullptr},
        JoinCase{"ScrolledToTheLast", Place::Expanded, 200, true, 3, 2, 3, nullptr},
        JoinCase{"InNoBar", Place::NoBar, 150, true, 6, 1, 3, nullptr},
        JoinCase{"HiddenButtonsJoin", Place::Expanded, 200, true, 6, 0, 0, [](TOmbrelButton* b) { b->Hide(); }},
        JoinCase{"ConstrainedButtonsJoin", Place::Expanded, 200, true, 6, 0, 0,
                 [](TOmbrelButton* b) { b->SetConstraints({0, 0, 50, 40}); }},
        JoinCase{"PlacedButtonsJoin", Place::Expanded, 200, true, 6, 0, 0,
                 [](TOmbrelButton* b) { b->SetBounds(7, 300, 20, 20); }}),
    CaseName<JoinCase>);

// A shown group: Qt stacks the arrows under the buttons that joined since they were last
// raised (they lie below the group) until the event loop runs or a child changes.
struct Stacked {
    Stacked() : tree(0, 200) {
        group = tree.AddGroup("Tested");
        tree.form->Show();
        vcl::Application->ProcessMessages();
        buttons = tree.AddButtons(group, 8);
    }
    bool ArrowsOnTopInQt() const {
        const QObjectList& kids = group->children();
        return kids.size() >= 2 && kids.back() == static_cast<QObject*>(group->ScrollDownArrow()) &&
               kids[kids.size() - 2] == static_cast<QObject*>(group->ScrollUpArrow());
    }
    Tree tree;
    TOmbrelGroup* group;
    std::vector<TOmbrelButton*> buttons;
};

TEST(JoinStacking, QtRaisesTheArrowsOnceTheEventLoopRunsWithTheButtonsInJoinOrder) {
    Stacked s;
    const int n = s.group->ControlCount();
    EXPECT_EQ(s.group->Controls(n - 1), s.group->ScrollDownArrow());
    EXPECT_EQ(s.group->Controls(n - 2), s.group->ScrollUpArrow());
    EXPECT_FALSE(s.ArrowsOnTopInQt());
    vcl::Application->ProcessMessages();
    EXPECT_TRUE(s.ArrowsOnTopInQt());
    std::vector<QObject*> order;
    for (QObject* o : s.group->children())
        if (dynamic_cast<TOmbrelButton*>(o)) order.push_back(o);
    EXPECT_EQ(order, std::vector<QObject*>(s.buttons.begin(), s.buttons.end()));
}

struct ChangeCase {
    const char* name;
    std::function<void(Stacked&)> change;
    bool arrowsOnTop = true;  // else the change put a button on top
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class JoinStackingSettles : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(JoinStackingSettles, AtOnceWhenAChildChangesOrTheOrderIsChanged) {
    Stacked s;
    ASSERT_FALSE(s.ArrowsOnTopInQt());
    GetParam().change(s);
    EXPECT_EQ(s.ArrowsOnTopInQt(), GetParam().arrowsOnTop);
    vcl::Application->ProcessMessages();
    EXPECT_EQ(s.ArrowsOnTopInQt(), GetParam().arrowsOnTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinStackingSettles,
    ::testing::Values(ChangeCase{"ButtonHidden", [](Stacked& s) { s.buttons[7]->Hide(); }},
                      ChangeCase{"ArrowMoved", [](Stacked& s) { s.group->ScrollDownArrow()->SetTop(300); }},
                      ChangeCase{"ArrowHidden", [](Stacked& s) { s.group->ScrollDownArrow()->Hide(); }},
                      ChangeCase{"ButtonConstrained",
                                 [](Stacked& s) { s.buttons[6]->SetConstraints({0, 0, 10, 10}); }},
                      ChangeCase{"Scrolled", [](Stacked& s) { s.group->ScrollDown(); }},
                      // Raised last in Qt too, over the arrows.
                      ChangeCase{"ButtonBroughtToFront",
                                 [](Stacked& s) {
                                     s.buttons[0]->BringToFront();
                                     EXPECT_EQ(s.group->children().back(), static_cast<QObject*>(s.buttons[0]));
                                 },
                                 false}),
    CaseName<ChangeCase>);

// What Qt still owes goes with the group, the bar or the form.
struct TeardownCase {
    const char* name;
    std::function<void(Stacked&)> destroy;
};
void PrintTo(const TeardownCase& c, std::ostream* os) { *os << c.name; }

class JoinStackingTeardown : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(JoinStackingTeardown, LeavesNothingOwed) {
    auto* s = new Stacked;
    GetParam().destroy(*s);
    vcl::Application->ProcessMessages();
    delete s;
    vcl::Application->ProcessMessages();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinStackingTeardown,
    ::testing::Values(TeardownCase{"GroupDestroyed", [](Stacked& s) { delete s.group; }},
                      TeardownCase{"ArrowDestroyed", [](Stacked& s) { delete s.group->ScrollDownArrow(); }},
                      TeardownCase{"ButtonDestroyed", [](Stacked& s) { delete s.buttons[7]; }},
                      TeardownCase{"ButtonMovedAway",
                                   [](Stacked& s) { s.buttons[7]->SetParent(s.tree.AddGroup("Other")); }},
                      TeardownCase{"BarDestroyed",
                                   [](Stacked& s) {
                                       delete s.tree.bar;
                                       s.tree.bar = nullptr;
                                   }}),
    CaseName<TeardownCase>);

// Buttons do not depend on one another's order of going: a group frees them in child order.
TEST(GroupTeardown, FreesItsButtonsInChildOrderAndTellsWhoAsked) {
    Tree tree(0, 200);
    TOmbrelGroup* group = tree.AddGroup("Tested");
    auto buttons = tree.AddButtons(group, 5);
    buttons[1]->SendToBack();  // child order: 1, 0, 2, 3, 4
    std::vector<vcl::TComponent*> told;
    class Listener : public vcl::TComponent {
    public:
        explicit Listener(std::vector<vcl::TComponent*>& told) : TComponent(nullptr), FTold(told) {}

    protected:
        void Notification(vcl::TComponent* c, vcl::TOperation operation) override {
            TComponent::Notification(c, operation);
            if (operation == vcl::opRemove) FTold.push_back(c);
        }

    private:
        std::vector<vcl::TComponent*>& FTold;
    };
    auto* listener = new Listener(told);
    for (TOmbrelButton* b : buttons) listener->FreeNotification(b);
    delete group;
    EXPECT_EQ(told, (std::vector<vcl::TComponent*>{buttons[1], buttons[0], buttons[2], buttons[3], buttons[4]}));
    EXPECT_EQ(tree.form->ComponentCount(), 1);  // the bar
    delete listener;
}

}  // namespace
}  // namespace layout_tests

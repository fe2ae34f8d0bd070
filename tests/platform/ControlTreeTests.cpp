// Control bounds, parents, visibility, child order and the control-change notification.

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <functional>

#include "Probes.h"
#include "ombrel/platform/widgets/Form.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Keeps the lines that hold the given part anywhere, in their original order, so a test can
// compare one kind of notice exactly and ignore the rest. A longer part narrows further: "control"
// takes the joins and leaves of every parent, "First control" those of one. With no match the
// result equals an empty Journal.
Journal Only(const Journal& journal, const std::string& part) {
    Journal kept;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
                 [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return kept;
}

// ---- Bounds -----------------------------------------------------------------------------

struct BoundsCase {
    const char* name;
    int left, top, width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoundsCase; without it a failure would dump the case as raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name << " (" << c.left << ", " << c.top << ", " << c.width << ", " << c.height << ")";
}

class Bounds : public ::testing::TestWithParam<BoundsCase> {};

// The control keeps the numbers it was given, negative sizes included, while the Qt widget below
// it gets sizes of at least 0. NegativeHeight (2, 178, 96, -16) reads back with a bottom edge of
// 178 - 16 = 162, yet its Qt geometry is 96 by 0 at (2, 178).
TEST_P(Bounds, AreKeptExactlyAndShownClampedToQt) {
    const BoundsCase& c = GetParam();
    TForm form;
    auto* probe = new TProbe(&form, nullptr);
    probe->SetParent(&form);
    probe->SetBounds(c.left, c.top, c.width, c.height);
    EXPECT_EQ(probe->Left(), c.left);
    EXPECT_EQ(probe->Top(), c.top);
    EXPECT_EQ(probe->Width(), c.width);
    EXPECT_EQ(probe->Height(), c.height);
    EXPECT_EQ(probe->BoundsRect(), Rect(c.left, c.top, c.left + c.width, c.top + c.height));
    EXPECT_EQ(probe->ClientRect(), Rect(0, 0, c.width, c.height));
    // QRect takes a position and a size where Rect takes four edges. Only the size is clamped; the
    // origin must pass unchanged even at 100000, -100000.
    EXPECT_EQ(probe->geometry(), QRect(c.left, c.top, std::max(0, c.width), std::max(0, c.height)));
    probe->Repaint();  // a paint cycle on an empty or odd surface must be harmless
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Platform, Bounds,
                         ::testing::Values(BoundsCase{"Plain", 3, 4, 50, 60}, BoundsCase{"NegativeOrigin", -10, -20, 30, 40},
                                           BoundsCase{"ZeroSize", 5, 5, 0, 0},
                                           BoundsCase{"NegativeHeight", 2, 178, 96, -16},
                                           BoundsCase{"NegativeWidth", 2, 2, -4, 20},
                                           BoundsCase{"FarAway", 100000, -100000, 1, 1}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// A plain TEST, so it runs as "Bounds" without the "Platform/" prefix and takes no parameter. Four
// setters must give exactly four calls, and the edges come out as 1 + 3 = 4 and 2 + 4 = 6.
TEST(Bounds, EverySetterGoesThroughTheVirtualSetBounds) {
    TProbe probe(nullptr, nullptr);
    probe.SetLeft(1);
    probe.SetTop(2);
    probe.SetWidth(3);
    probe.SetHeight(4);
    EXPECT_EQ(probe.SetBoundsCalls, 4);
    EXPECT_EQ(probe.BoundsRect(), Rect(1, 2, 4, 6));
}

TEST(Bounds, HugeControlDrawsIntoACappedSurface) {
    TProbe probe(nullptr, nullptr);
    // With the left edge at 0 the right edge is exactly INT_MAX, the largest an int holds; any
    // positive left would overflow the sum.
    probe.SetBounds(0, 0, INT_MAX, 2);
    probe.Repaint();
    TCanvas* canvas = probe.Canvas();
    canvas->Pen()->SetColor(clRed);
    // The line starts left of the surface and ends far past its right side, so it has to be
    // clipped at both ends and still colour the first and last columns.
    canvas->MoveTo(-5, 1);
    canvas->LineTo(INT_MAX, 1);
    EXPECT_EQ(probe.Surface().width(), TCustomControl::MaxSurfaceSide);
    EXPECT_EQ(canvas->Pixels(0, 1), clRed);
    EXPECT_EQ(canvas->Pixels(TCustomControl::MaxSurfaceSide - 1, 1), clRed);
    // Columns run from 0 to MaxSurfaceSide - 1. This one is still inside the control's width but
    // outside its surface, and reads as clInvalid.
    EXPECT_EQ(canvas->Pixels(TCustomControl::MaxSurfaceSide, 1), clInvalid);
}

struct SizeMessageCase {
    const char* name;
    int left, top, width, height;
    Journal expected;
};

void PrintTo(const SizeMessageCase& c, std::ostream* os) { *os << c.name; }

class SizeMessage : public ::testing::TestWithParam<SizeMessageCase> {};

// The new bounds are compared with a start of 10, 20, 30, 40. A move alone reports nothing, a move
// with a new size reports once, and a negative size is reported as given, not clamped: "-5x-1".
TEST_P(SizeMessage, IsSentOnlyWhenTheSizeChanges) {
    const SizeMessageCase& c = GetParam();
    Journal journal;
    TProbe probe(nullptr, &journal, "P");
    probe.SetBounds(10, 20, 30, 40);
    // Drops what the starting bounds reported, so that only the second SetBounds is judged.
    journal.clear();
    probe.SetBounds(c.left, c.top, c.width, c.height);
    EXPECT_EQ(Only(journal, "size"), c.expected);
    EXPECT_EQ(probe.BoundsRect(), Rect(c.left, c.top, c.left + c.width, c.top + c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Platform, SizeMessage,
    ::testing::Values(SizeMessageCase{"Unchanged", 10, 20, 30, 40, {}}, SizeMessageCase{"MoveOnly", -5, 7, 30, 40, {}},
                      SizeMessageCase{"Wider", 10, 20, 31, 40, {"P size 31x40"}},
                      SizeMessageCase{"MovedAndTaller", 0, 0, 30, 41, {"P size 30x41"}},
                      SizeMessageCase{"Negative", 10, 20, -5, -1, {"P size -5x-1"}}),
    [](const ::testing::TestParamInfo<SizeMessageCase>& info) { return std::string(info.param.name); });

TEST(QtGeometry, LayoutSizeIsAdoptedAndReportedAsWmSize) {
    // Declared before the host so that it is destroyed after it: the host deletes the probe as its
    // child widget, and a probe still writes to its journal while being destroyed.
    Journal journal;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    // Without margins and spacing the numbers below are exact: the probe gets the height left
    // under the 15 pixel widget, 80 - 15 = 65 at first and 95 - 15 = 80 after the resize.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget;
    top->setFixedHeight(15);
    layout->addWidget(top);
    auto* probe = new TProbe(nullptr, &journal, "P");
    layout->addWidget(probe);
    host.resize(120, 80);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(probe->BoundsRect(), Rect(0, 15, 120, 80));
    EXPECT_EQ(Only(journal, "size"), Journal{"P size 120x65"});

    journal.clear();
    host.resize(150, 95);
    QApplication::processEvents();
    EXPECT_EQ(probe->BoundsRect(), Rect(0, 15, 150, 95));
    EXPECT_EQ(Only(journal, "size"), Journal{"P size 150x80"});
}

TEST(QtGeometry, HiddenWidgetTakesQtsSizeWhenShown) {
    Journal journal;
    TForm form;
    auto* probe = new TProbe(&form, &journal, "P");
    probe->SetBounds(5, 6, 30, 40);
    probe->SetParent(&form);
    journal.clear();
    // The qualified call goes straight to Qt, past the control's own SetBounds. Qt delivers move
    // and resize events to a hidden widget only when it is shown, so the control learns of the new
    // geometry after form.Show().
    probe->QWidget::setGeometry(7, 8, 50, 60);
    EXPECT_EQ(probe->BoundsRect(), Rect(5, 6, 35, 46)) << "Qt holds the notice back while hidden";
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(probe->BoundsRect(), Rect(7, 8, 57, 68));
    EXPECT_EQ(Only(journal, "size"), Journal{"P size 50x60"});
}

// ---- Visibility and child order ---------------------------------------------------------

struct ParentlessCase {
    const char* name;
    // Runs on a control that the shown form owns but is not the parent of; it must leave the
    // control without a parent again.
    std::function<void(TProbe& probe, TForm& form)> act;
};

void PrintTo(const ParentlessCase& c, std::ostream* os) { *os << c.name; }

class Parentless : public ::testing::TestWithParam<ParentlessCase> {};

// Qt makes a shown widget without a parent a window of its own. Visible() is what the control was
// asked to be and stays true; isVisible() is whether Qt really shows it, and must stay false until
// there is a parent.
TEST_P(Parentless, ControlNeverPopsUpAsAWindow) {
    TForm form;
    form.Show();
    auto* probe = new TProbe(&form, nullptr);
    GetParam().act(*probe, form);
    QApplication::processEvents();
    EXPECT_EQ(probe->Parent(), nullptr);
    EXPECT_TRUE(probe->Visible());
    EXPECT_FALSE(probe->isVisible());
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_FALSE(std::any_of(windows.begin(), windows.end(),
                             [&](QWidget* w) { return w == probe && w->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Platform, Parentless,
    ::testing::Values(ParentlessCase{"New", [](TProbe&, TForm&) {}},
                      ParentlessCase{"Shown", [](TProbe& p, TForm&) { p.Show(); }},
                      ParentlessCase{"HiddenThenShown",
                                     [](TProbe& p, TForm&) {
                                         p.Hide();
                                         p.Show();
                                     }},
                      ParentlessCase{"Unparented",
                                     [](TProbe& p, TForm& form) {
                                         p.SetParent(&form);
                                         // Lets the control really appear inside the form first,
                                         // so that it is a shown control that loses its parent.
                                         QApplication::processEvents();
                                         p.SetParent(nullptr);
                                     }},
                      ParentlessCase{"Resized", [](TProbe& p, TForm&) { p.SetBounds(5, 5, 50, 50); }},
                      ParentlessCase{"Raised", [](TProbe& p, TForm&) { p.BringToFront(); }}),
    [](const ::testing::TestParamInfo<ParentlessCase>& info) { return std::string(info.param.name); });

// Follows two states apart: Visible() changes only with the control's own Hide and Show, while
// isVisible() also needs the form to be shown. Hiding the form at the end therefore leaves
// Visible() true.
TEST(Visibility, ControlShowsOnlyInsideAShownParent) {
    TForm form;
    auto* probe = new TProbe(&form, nullptr);
    probe->SetParent(&form);
    EXPECT_TRUE(probe->Visible());
    EXPECT_FALSE(probe->isVisible()) << "the form is hidden";
    form.Show();
    EXPECT_TRUE(probe->isVisible());
    probe->Hide();
    EXPECT_FALSE(probe->Visible());
    EXPECT_FALSE(probe->isVisible());
    probe->SetParent(nullptr);
    probe->SetParent(&form);
    EXPECT_FALSE(probe->isVisible()) << "a hidden control stays hidden when parented again";
    probe->Show();
    EXPECT_TRUE(probe->isVisible());
    form.Hide();
    EXPECT_TRUE(probe->Visible());
    EXPECT_FALSE(probe->isVisible());
}

// Qt does not show an explicitly hidden child along with its parent. Show must therefore undo the
// earlier Hide even with no parent, or the control would stay hidden once the host appears.
TEST(Visibility, ControlShownAgainWhileParentlessShowsInAQtLayout) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* probe = new TProbe(nullptr, nullptr);
    probe->Hide();
    probe->Show();
    layout->addWidget(probe);
    host.show();
    QApplication::processEvents();
    EXPECT_TRUE(probe->isVisible());
}

// The order in the container's own list, to be held against QtOrder: the two are separate lists
// and a reorder must change both alike.
std::vector<TControl*> ChildOrder(const TWinControl& parent) {
    std::vector<TControl*> order;
    for (int i = 0; i < parent.ControlCount(); ++i) order.push_back(parent.Controls(i));
    return order;
}

// The stacking order Qt paints and hit-tests in, bottom first.
std::vector<TControl*> QtOrder(const TWinControl& parent) {
    std::vector<TControl*> order;
    // Qt's raise and lower move a widget within its parent's children, so this list shows the
    // stacking. It may also hold objects that are not controls, which the cast skips.
    for (QObject* child : parent.children())
        if (auto* control = dynamic_cast<TControl*>(child)) order.push_back(control);
    return order;
}

// From a, b, c, sending c back gives c, a, b, and bringing a to the front gives c, b, a; asking
// again for a child already in front changes nothing.
TEST(ChildOrder, BringToFrontAndSendToBackMoveTheChildInBothOrders) {
    TForm form;
    auto* a = new TProbe(&form, nullptr);
    auto* b = new TProbe(&form, nullptr);
    auto* c = new TProbe(&form, nullptr);
    for (TProbe* p : {a, b, c}) p->SetParent(&form);
    using Order = std::vector<TControl*>;
    EXPECT_EQ(ChildOrder(form), (Order{a, b, c}));

    c->SendToBack();
    EXPECT_EQ(ChildOrder(form), (Order{c, a, b}));
    EXPECT_EQ(QtOrder(form), (Order{c, a, b}));
    a->BringToFront();
    EXPECT_EQ(ChildOrder(form), (Order{c, b, a}));
    EXPECT_EQ(QtOrder(form), (Order{c, b, a}));
    a->BringToFront();
    EXPECT_EQ(ChildOrder(form), (Order{c, b, a}));
    // Valid indexes here are 0 to 2; one past the end and one below zero both give null instead of
    // failing.
    EXPECT_EQ(form.Controls(3), nullptr);
    EXPECT_EQ(form.Controls(-1), nullptr);
}

TEST(Parent, CannotBeTheControlItselfOrOneOfItsChildren) {
    TForm form;
    auto* outer = new TProbe(&form, nullptr);
    auto* inner = new TProbe(&form, nullptr);
    outer->SetParent(&form);
    inner->SetParent(outer);
    // Either call would close a loop in the parent chain. The refusal must come before anything is
    // changed: both parents stay as they were, and the form still lists only outer, as inner is
    // listed by outer.
    EXPECT_THROW(outer->SetParent(outer), EComponentError);
    EXPECT_THROW(outer->SetParent(inner), EComponentError);
    EXPECT_EQ(outer->Parent(), &form);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(form.ControlCount(), 1);
}

// ---- Alignment ---------------------------------------------------------------------------

// The gap an aligned control leaves closes, whether it is deleted or moved to another parent.
TEST(Alignment, SiblingsCloseTheGapAnAlignedControlLeaves) {
    TForm form;
    TForm other;
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "unparented");
        auto* top = new TProbe(&form, nullptr);
        auto* left = new TProbe(&form, nullptr);
        top->SetHeight(80);
        top->SetAlign(alTop);
        left->SetWidth(50);
        left->SetAlign(alLeft);
        top->SetParent(&form);
        left->SetParent(&form);
        // Makes sure the gap exists before it is closed: the left control starts under the 80
        // pixels that the top one takes.
        ASSERT_EQ(left->Top(), 80);
        if (deleted) delete top;
        else top->SetParent(&other);
        EXPECT_EQ(left->Top(), 0);
        EXPECT_EQ(left->Height(), form.ClientHeight());
        // Both rounds use the same form, so the second must start with no aligned control left in
        // it.
        delete left;
    }
}

// ---- CM_CONTROLCHANGE -------------------------------------------------------------------

class ControlChange : public ::testing::Test {
protected:
    // Two containers joined to the form and a child that has no parent yet. The journal is cleared
    // last, so each test sees only what it causes itself.
    void SetUp() override {
        form = new TForm(nullptr);
        first = new TProbe(form, &journal, "First");
        second = new TProbe(form, &journal, "Second");
        child = new TOtherProbe(form, &journal, "Child");
        first->SetParent(form);
        second->SetParent(form);
        journal.clear();
    }
    // The form owns the controls and frees those a test has not deleted. The journal is a member
    // of the fixture and so outlives them.
    void TearDown() override { delete form; }

    Journal journal;
    TForm* form = nullptr;
    TProbe* first = nullptr;
    TProbe* second = nullptr;
    TProbe* child = nullptr;
};

// "listed" in the expected line means that the container already counted the child when the notice
// arrived, so a handler may look it up there.
TEST_F(ControlChange, InsertionIsSentWithTheChildAlreadyListed) {
    child->SetParent(first);
    EXPECT_EQ(Only(journal, "control"), Journal{"First control+ Child(TOtherProbe) listed"});
    EXPECT_EQ(child->Parent(), first);
}

TEST_F(ControlChange, RemovalIsSentWithTheChildNoLongerListed) {
    child->SetParent(first);
    journal.clear();
    child->SetParent(nullptr);
    EXPECT_EQ(Only(journal, "control"), Journal{"First control- Child(TOtherProbe) unlisted"});
    EXPECT_EQ(first->ControlCount(), 0);
}

TEST_F(ControlChange, ReparentingTellsTheOldParentBeforeTheNewOne) {
    child->SetParent(first);
    journal.clear();
    child->SetParent(second);
    EXPECT_EQ(Only(journal, "control"),
              (Journal{"First control- Child(TOtherProbe) unlisted", "Second control+ Child(TOtherProbe) listed"}));
    // The journal is not cleared before this call, so the two lines of the move are still in it
    // and the count must stay at 2.
    child->SetParent(second);
    EXPECT_EQ(Only(journal, "control").size(), 2u) << "the same parent again sends nothing";
}

TEST_F(ControlChange, DestroyedChildIsReportedWhileItsClassCanStillBeTold) {
    child->SetParent(first);
    journal.clear();
    delete child;
    // An object's dynamic type falls back to its base as each destructor finishes. The notice
    // names TOtherProbe and comes first in the journal, so it was sent before that part of the
    // child was gone.
    EXPECT_EQ(journal.front(), "First control- Child(TOtherProbe) unlisted");
    EXPECT_EQ(journal.back(), "Child destructor");
    EXPECT_EQ(first->ControlCount(), 0);
}

TEST_F(ControlChange, NeverReachesAContainerBeingDestroyed) {
    auto* other = new TProbe(form, &journal, "Other");
    child->SetParent(first);
    other->SetParent(first);
    auto* outsider = new TProbe(form, &journal, "Outsider");
    // While the container is told of its own end, a listener takes one child away, destroys
    // another and hands it a new one: the container hears of none of it.
    second->OnRemove = [&](TComponent* component) {
        // Deleting the child below is a removal too and could bring the listener back in here;
        // without this test it would act again on components already moved or freed.
        if (component != first) return;
        other->SetParent(second);
        delete child;
        outsider->SetParent(first);
    };
    journal.clear();
    delete first;
    EXPECT_EQ(Only(journal, "First control"), Journal{});
    // The second container is alive and hears of its new child as usual, although the child came
    // from a container being destroyed. It ends with that one child.
    EXPECT_EQ(Only(journal, "Second control"), Journal{"Second control+ Other(TProbe) listed"});
    EXPECT_EQ(second->ControlCount(), 1);
}

// A container whose handler of children joining and leaving runs the test's code after its own.
class TChangeHandler : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::function<void(TControl* child, bool inserting)> OnChange;

protected:
    void WndProc(TMessage& message) override {
        TCustomControl::WndProc(message);
        // Other messages end here, and so does a change while no handler is set, since calling an
        // empty std::function throws.
        if (message.Msg != CM_CONTROLCHANGE || !OnChange) return;
        const TCMControlChange change{message};
        // Must stay the last statement: the handler may delete this very container, after which no
        // member may be touched.
        OnChange(change.Control(), change.Inserting());
    }
};

// Handlers of a join or a leave that destroy or move what is being joined: nothing freed is
// touched afterwards (the sanitized build checks), and the tree ends as the handler left it.
struct ChangeCase {
    const char* name;
    bool onLeave;  // the old parent's handler of the leave runs it; else the new parent's of the join
    enum { DeleteChild, MoveChild, DeleteNewParent, DeleteOldParent } action;
    bool childLives, newParentLives;
    // Read only while both the child and the new parent live; in the rows where either is
    // destroyed it is false and goes unchecked.
    bool childInNewParent;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeHandlers : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeHandlers, MayDestroyOrMoveWhatJoins) {
    const ChangeCase& c = GetParam();
    auto* form = new TForm(nullptr);
    auto* oldParent = new TChangeHandler(form);
    auto* newParent = new TChangeHandler(form);
    auto* elsewhere = new TChangeHandler(form);
    auto* sibling = new TCustomControl(form);
    auto* child = new TCustomControl(form);
    for (TControl* control : {static_cast<TControl*>(oldParent), static_cast<TControl*>(newParent),
                              static_cast<TControl*>(elsewhere)})
        control->SetParent(form);
    newParent->SetBounds(0, 0, 100, 80);
    sibling->SetParent(newParent);
    sibling->SetAlign(alTop);
    sibling->SetHeight(10);
    child->SetAlign(alClient);  // joining an aligned child realigns the container
    // Done before the handler is set, so this first join does not set it off.
    child->SetParent(oldParent);
    // The guards turn empty when their control is destroyed, while the raw pointers would dangle.
    // The checks after the move ask the guards first.
    TGuard<TControl> childAlive(child);
    TGuard<TControl> newParentAlive(newParent);
    TChangeHandler* runs = c.onLeave ? oldParent : newParent;
    bool ran = false;
    runs->OnChange = [&](TControl* changed, bool inserting) {
        // Lets through only the child's change in the wanted direction: with onLeave true a join
        // (inserting true) is turned away, with onLeave false a leave is. The flag is set before
        // the action, so notices the action itself causes do not run it twice.
        if (ran || changed != child || inserting == c.onLeave) return;
        ran = true;
        switch (c.action) {
            case ChangeCase::DeleteChild: delete child; break;
            case ChangeCase::MoveChild: child->SetParent(elsewhere); break;
            case ChangeCase::DeleteNewParent: delete newParent; break;
            case ChangeCase::DeleteOldParent: delete oldParent; break;
        }
    };

    // The call under test. The handler runs inside it, so the child or either parent may be gone
    // before it returns.
    child->SetParent(newParent);
    EXPECT_TRUE(ran);
    EXPECT_EQ(bool(childAlive), c.childLives);
    EXPECT_EQ(bool(newParentAlive), c.newParentLives);
    if (childAlive && newParentAlive) {
        EXPECT_EQ(child->Parent() == newParent, c.childInNewParent);
        EXPECT_EQ(newParent->ContainsControl(child), c.childInNewParent);
        // The sibling takes the top 10 pixels of the new parent and the client-aligned child gets
        // the rest, so its top is 10.
        if (c.childInNewParent) EXPECT_EQ(child->Top(), 10) << "the joined child is aligned below its sibling";
    }
    // Asked only while the new parent lives, because the sibling is its child and goes with it.
    if (newParentAlive) EXPECT_EQ(sibling->Top(), 0);
    delete form;
}

// The moment decides what survives. Deleting the new parent during the join takes the child along,
// as it is already inside; during the leave the child belongs to neither parent and lives on.
// Deleting the old parent during the leave does not stop the move, and the child still ends up in
// the new one.
INSTANTIATE_TEST_SUITE_P(
    Joins, ChangeHandlers,
    ::testing::Values(ChangeCase{"JoinDeletesTheChild", false, ChangeCase::DeleteChild, false, true, false},
                      ChangeCase{"JoinMovesTheChildOn", false, ChangeCase::MoveChild, true, true, false},
                      ChangeCase{"JoinDeletesTheContainer", false, ChangeCase::DeleteNewParent, false, false, false},
                      ChangeCase{"LeaveDeletesTheChild", true, ChangeCase::DeleteChild, false, true, false},
                      ChangeCase{"LeaveDeletesTheNewParent", true, ChangeCase::DeleteNewParent, true, false, false},
                      ChangeCase{"LeaveDeletesTheOldParent", true, ChangeCase::DeleteOldParent, true, true, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_tests

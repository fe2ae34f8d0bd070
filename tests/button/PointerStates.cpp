// The pointer-state table of the button, cell by cell with the pixels each event leaves, and
// the click rules.

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "button/ButtonFixture.h"

namespace button_test {
namespace {

// ---- The table ------------------------------------------------------------------------------

struct State {
    const char* Name;
    bool Hot, Pressed;
};
constexpr State Idle{"Idle", false, false}, Hot{"Hot", true, false}, Pressed{"Pressed", true, true},
    PressedAway{"PressedAway", false, true};

enum class Event { MoveIn, MoveOut, Press, Release, Leave };

struct Cell {
    State From;
    Event On;
    Mouse With;  // for presses and releases
    Look Draws;
    State To;
};
std::string CellName(const Cell& c) {
    std::string name = std::string(c.From.Name) + "_";
    switch (c.On) {
        case Event::MoveIn: return name + "MoveIn";
        case Event::MoveOut: return name + "MoveOut";
        case Event::Press: return name + "Press" + MouseName(c.With);
        case Event::Release: return name + "Release" + MouseName(c.With);
        case Event::Leave: return name + "Leave";
    }
    return name;
}
void PrintTo(const Cell& c, std::ostream* os) { *os << CellName(c); }

// The table as the button's behaviour defines it: for each state, what each event draws and
// the state it leads to. A press and a release act alike for every mouse button.
struct Row {
    State From;
    Look MoveIn; State AfterMoveIn;
    Look MoveOut; State AfterMoveOut;
    Look Press; State AfterPress;
    Look Release; State AfterRelease;
    Look Leave; State AfterLeave;
};
const Row Table[] = {
    {Idle, Look::Raised, Hot, Look::Erased, Idle, Look::Untouched, Idle, Look::Erased, Idle, Look::Erased, Idle},
    {Hot, Look::Raised, Hot, Look::Erased, Idle, Look::Pressed, Pressed, Look::Erased, Hot, Look::Erased, Idle},
    {Pressed, Look::Pressed, Pressed, Look::Erased, PressedAway, Look::Pressed, Pressed, Look::Raised, Hot,
     Look::Erased, Idle},
    {PressedAway, Look::Pressed, Pressed, Look::Erased, PressedAway, Look::Untouched, PressedAway, Look::Raised,
     Idle, Look::Erased, Idle},
};

std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    for (const Row& r : Table) {
        cells.push_back({r.From, Event::MoveIn, Mouse::Left, r.MoveIn, r.AfterMoveIn});
        cells.push_back({r.From, Event::MoveOut, Mouse::Left, r.MoveOut, r.AfterMoveOut});
        for (Mouse m : {Mouse::Left, Mouse::Right, Mouse::Middle}) {
            cells.push_back({r.From, Event::Press, m, r.Press, r.AfterPress});
            cells.push_back({r.From, Event::Release, m, r.Release, r.AfterRelease});
        }
        cells.push_back({r.From, Event::Leave, Mouse::Left, r.Leave, r.AfterLeave});
    }
    return cells;
}

// Brings a fresh button into the state through the events that lead there. The press is the
// right button's, so that no click is owed.
void Enter(ombrel::TOmbrelButton& b, const State& s) {
    if (s.Hot || s.Pressed) Move(b, 50, 20);
    if (s.Pressed) Press(b, Mouse::Right, 50, 20);
    if (s.Pressed && !s.Hot) Move(b, 10, 20);
    ASSERT_EQ(b.Hot(), s.Hot);
    ASSERT_EQ(b.Pressed(), s.Pressed);
}

class PointerTableTest : public ::testing::TestWithParam<Cell> {};

TEST_P(PointerTableTest, DrawsAndLeadsToTheNextState) {
    const Cell& c = GetParam();
    Scene s;
    ombrel::TOmbrelButton& b = *s.button;
    Enter(b, c.From);
    MarkPath(b);
    const QImage before = b.Surface();
    int clicks = 0;
    b.OnClick = [&](vcl::TComponent*) { ++clicks; };
    // Presses and releases land outside the hot zone, so that only the state decides.
    switch (c.On) {
        case Event::MoveIn: Move(b, 35, 50); break;
        case Event::MoveOut: Move(b, 75, 10); break;
        case Event::Press: Press(b, c.With, 90, 50); break;
        case Event::Release: Release(b, c.With, 90, 50); break;
        case Event::Leave: Leave(b); break;
    }
    EXPECT_TRUE(ShowsLook(b, c.Draws));
    EXPECT_TRUE(OnlyPathChanged(b, before));
    EXPECT_EQ(b.Hot(), c.To.Hot) << "next state " << c.To.Name;
    EXPECT_EQ(b.Pressed(), c.To.Pressed) << "next state " << c.To.Name;
    EXPECT_EQ(clicks, 0) << "no left press began on the button";
}

INSTANTIATE_TEST_SUITE_P(Cells, PointerTableTest, ::testing::ValuesIn(Cells()),
                         [](const auto& info) { return CellName(info.param); });

// A repaint changes no state but fills the whole button, outline included.
TEST(ButtonPointer, RepaintRemovesTheOutlineUntilTheNextMove) {
    for (const State& st : {Hot, Pressed, PressedAway}) {
        SCOPED_TRACE(st.Name);
        Scene s;
        Enter(*s.button, st);
        s.button->SetCaption("Changed");
        s.button->Update();
        EXPECT_TRUE(ShowsLook(*s.button, Look::Erased));
        EXPECT_EQ(s.button->Hot(), st.Hot);
        EXPECT_EQ(s.button->Pressed(), st.Pressed);
        Move(*s.button, 50, 20);
        EXPECT_TRUE(ShowsLook(*s.button, st.Pressed ? Look::Pressed : Look::Raised));
    }
}

// A button outside a group, or in a group outside a bar, paints and tracks as in a default
// bar: clInactiveCaption background, no image.
TEST(ButtonPointer, OutsideAGroupOrABarNothingFails) {
    vcl::TForm form;
    auto* alone = new ombrel::TOmbrelButton(&form);
    alone->SetBounds(0, 0, 100, 60);
    auto* group = new ombrel::TOmbrelGroup(&form);
    group->SetBounds(0, 0, 102, 200);
    auto* inGroup = new ombrel::TOmbrelButton(&form);
    inGroup->SetParent(group);
    ASSERT_EQ(inGroup->Group(), group);
    ASSERT_EQ(group->Bar(), nullptr);
    for (ombrel::TOmbrelButton* b : {alone, inGroup}) {
        SCOPED_TRACE(b == alone ? "no group" : "group without a bar");
        b->SetImage(1);
        b->SetCaption("Go");
        b->Repaint();
        EXPECT_PIXEL(*b, 50, 20, vcl::clInactiveCaption);
        Move(*b, 50, 20);
        EXPECT_PIXEL(*b, 32, 20, vcl::clSilver);
        Press(*b, Mouse::Left, 50, 20);
        Release(*b, Mouse::Left, 50, 20);
        Move(*b, 5, 20);
        EXPECT_PIXEL(*b, 32, 20, vcl::clInactiveCaption);
        Leave(*b);
        EXPECT_FALSE(b->Hot());
    }
}

// ---- Click rules and the sequences worth spelling out -----------------------------------

struct Step {
    enum Kind { MoveTo, Down, Up, LeaveButton } Kind;
    int X = 0, Y = 0;
    Mouse With = Mouse::Left;
};
struct Sequence {
    const char* Name;
    std::vector<Step> Steps;
    Look Final;
    bool FinalHot, FinalPressed;
    int Clicks;
};
void PrintTo(const Sequence& q, std::ostream* os) { *os << q.Name; }

const Sequence Sequences[] = {
    {"LeftClickInTheHotZone",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::Up, 50, 20}}, Look::Raised, true, false, 1},
    {"PressInHotZoneReleasedOutsideTheButton",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::MoveTo, 50, 80}, {Step::Up, 50, 80}},
     Look::Raised, false, false, 0},
    {"PressInHotZoneLeaveReleaseOutside",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::LeaveButton}, {Step::Up, 150, 20}},
     Look::Erased, false, false, 0},
    {"RightPressShowsPressedFiresNothing",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20, Mouse::Right}}, Look::Pressed, true, true, 0},
    {"RightClickFiresNothing",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20, Mouse::Right}, {Step::Up, 50, 20, Mouse::Right}},
     Look::Raised, true, false, 0},
    {"MiddleClickFiresNothing",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20, Mouse::Middle}, {Step::Up, 50, 20, Mouse::Middle}},
     Look::Raised, true, false, 0},
    {"PressOutsideHotZoneReleaseOverTheButton",
     {{Step::MoveTo, 10, 20}, {Step::Down, 10, 20}, {Step::Up, 10, 50}}, Look::Erased, false, false, 1},
    {"PressOutsideMoveInReleaseThere",
     {{Step::MoveTo, 10, 20}, {Step::Down, 10, 20}, {Step::MoveTo, 50, 20}, {Step::Up, 50, 20}},
     Look::Erased, true, false, 1},
    {"PressOutsideMoveInReleaseThereMoveAgain",
     {{Step::MoveTo, 10, 20}, {Step::Down, 10, 20}, {Step::MoveTo, 50, 20}, {Step::Up, 50, 20},
      {Step::MoveTo, 51, 20}},
     Look::Raised, true, false, 1},
    {"PressMoveOutReleaseWhileOut",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::MoveTo, 10, 20}, {Step::Up, 10, 20}},
     Look::Raised, false, false, 1},
    {"PressMoveOutReleaseMoveErases",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::MoveTo, 10, 20}, {Step::Up, 10, 20},
      {Step::MoveTo, 12, 20}},
     Look::Erased, false, false, 1},
    {"PressMoveOutMoveBackIn",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::MoveTo, 10, 20}, {Step::MoveTo, 50, 20}},
     Look::Pressed, true, true, 0},
    {"LeaveWhilePressedThenBackInThenRelease",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::LeaveButton}, {Step::MoveTo, 50, 20},
      {Step::Up, 50, 20}},
     Look::Erased, true, false, 1},
    {"LeaveWhilePressedThenBackIn",
     {{Step::MoveTo, 50, 20}, {Step::Down, 50, 20}, {Step::LeaveButton}, {Step::MoveTo, 50, 20}},
     Look::Raised, true, false, 0},
};

class SequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(SequenceTest, OutlineStateAndClicks) {
    const Sequence& q = GetParam();
    Scene s;
    ombrel::TOmbrelButton& b = *s.button;
    int clicks = 0;
    b.OnClick = [&](vcl::TComponent* sender) {
        EXPECT_EQ(sender, static_cast<vcl::TComponent*>(&b));
        ++clicks;
    };
    for (const Step& st : q.Steps) {
        switch (st.Kind) {
            case Step::MoveTo: Move(b, st.X, st.Y); break;
            case Step::Down: Press(b, st.With, st.X, st.Y); break;
            case Step::Up: Release(b, st.With, st.X, st.Y); break;
            case Step::LeaveButton: Leave(b); break;
        }
    }
    EXPECT_TRUE(ShowsLook(b, q.Final));
    EXPECT_EQ(b.Hot(), q.FinalHot);
    EXPECT_EQ(b.Pressed(), q.FinalPressed);
    EXPECT_EQ(clicks, q.Clicks);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SequenceTest, ::testing::ValuesIn(Sequences),
                         [](const auto& info) { return std::string(info.param.Name); });

// The same through Qt's own input on a shown form: the implicit grab delivers the moves and
// the release to the button, which reports the leave when the pointer goes while held.
TEST(ButtonPointer, RealInputPressInHotZoneReleasedOutsideFiresNothing) {
    Scene s;
    s.form->Show();
    ombrel::TOmbrelButton& b = *s.button;
    int clicks = 0;
    b.OnClick = [&](vcl::TComponent*) { ++clicks; };

    QTest::mouseMove(&b, QPoint(50, 20));
    EXPECT_TRUE(b.Hot());
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_TRUE(b.Pressed());
    EXPECT_TRUE(ShowsLook(b, Look::Pressed));
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(50, 90));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.Pressed());

    QTest::mouseMove(&b, QPoint(50, 20));
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ShowsLook(b, Look::Raised));

    QTest::mousePress(&b, Qt::RightButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_TRUE(ShowsLook(b, Look::Pressed));
    QTest::mouseRelease(&b, Qt::RightButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(clicks, 1);
}

// On screen a button keeps a surface only while an outline is on it: Qt's repaints keep the
// outline while the pointer is there, and once it has gone the erased face is given up.
TEST(ButtonPointer, OnScreenTheOutlineOutlivesRepaintsAndTheSurfaceGoesWithThePointer) {
    testing_support::ScopedSpareBudget noSpares(0);
    // The pointer starts away from the form, wherever the test before left it.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    QCoreApplication::processEvents();
    Scene s;
    s.form->SetBounds(0, 0, 300, 300);
    s.form->Show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ombrel::TOmbrelButton& b = *s.button;
    EXPECT_FALSE(b.HoldsSurface());
    const QImage idle = b.Surface();  // painted anew for the reading

    QTest::mouseMove(&b, QPoint(50, 20));
    s.bar->Invalidate();
    b.update();  // an expose of the button itself
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.HoldsSurface());
    EXPECT_TRUE(ShowsLook(b, Look::Raised));

    const int paints = b.PaintCount();
    QTest::mouseMove(s.form->windowHandle(), QPoint(280, 280));
    QCoreApplication::processEvents();
    EXPECT_FALSE(b.Hot());
    EXPECT_FALSE(b.HoldsSurface());
    EXPECT_EQ(b.Surface(), idle);
    EXPECT_EQ(b.PaintCount(), paints) << "giving the surface up is no paint cycle";
}

}  // namespace
}  // namespace button_test

// The 16 x 16 arrows: their faces pixel by pixel, the pressed face while a mouse button is
// down, and the scroll step on any release.

#include <QTest>

#include "Faces.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelGroup;
using ombrel::TOmbrelScroll;
using ombrel::TOmbrelScrollStyle;
using vcl::TColor;

// Four black rows of 7, 5, 3 and 1 pixels; the up triangle's point is on row 6, the down
// triangle's on row 9.
bool TrianglePixel(int x, int y, TOmbrelScrollStyle style) {
    for (int i = 0; i < 4; ++i) {
        // The up triangle grows downwards from its point and the down triangle grows upwards from
        // it. With i = 0 the seven pixels x 4 to 10 lie on row 9 for up and row 6 for down; with i
        // = 3 only x = 7 is left, on row 6 or row 9.
        const int row = style == ombrel::osUp ? 9 - i : 6 + i;
        if (y == row && x >= 4 + i && x <= 10 - i) return true;
    }
    return false;
}

TColor ArrowPixel(int x, int y, TOmbrelScrollStyle style, bool down) {
    // The triangle is tested first because it covers the face. It takes no account of down, so the
    // expected triangle stays in place when the arrow is pressed and only the face around it
    // changes.
    if (TrianglePixel(x, y, style)) return vcl::clBlack;
    return down ? SunkenFacePixel(x, y, 16, 16) : RaisedFacePixel(x, y, 16, 16);
}

::testing::AssertionResult ShowsFace(TOmbrelScroll& arrow, bool down) {
    const TOmbrelScrollStyle style = arrow.Style();
    return PixelsMatch(arrow, vcl::Rect(0, 0, 16, 16), [=](int x, int y) { return ArrowPixel(x, y, style, down); });
}

// The expanded group of a bar, 84 high, with three buttons: the down arrow shows.
struct ArrowTree {
    // Three buttons need 25 + 3 * 60 = 205 pixels, far more than the group's 84, so the group
    // overflows. The arrows and the group are borrowed pointers: the form inside tree frees them.
    ArrowTree() : tree(1, 88) {
        group = tree.groups[0];
        tree.AddButtons(group, 3);
        up = group->ScrollUpArrow();
        down = group->ScrollDownArrow();
    }
    Tree tree;
    TOmbrelGroup* group;
    TOmbrelScroll* up;
    TOmbrelScroll* down;
};

TEST(ScrollArrow, NewArrowIsASixteenSquareUpArrowWithoutGroup) {
    auto* arrow = new TOmbrelScroll(nullptr);
    EXPECT_EQ(arrow->Width(), 16);
    EXPECT_EQ(arrow->Height(), 16);
    EXPECT_EQ(arrow->Style(), ombrel::osUp);
    EXPECT_EQ(arrow->Group(), nullptr);
    EXPECT_EQ(arrow->Owner(), nullptr);
    // The arrow has neither owner nor parent here, so nothing else frees it.
    delete arrow;
}

struct FaceCase {
    const char* name;
    bool downArrow, pressed;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class ArrowFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(ArrowFace, EveryPixel) {
    const FaceCase& c = GetParam();
    ArrowTree t;
    TOmbrelScroll* arrow = c.downArrow ? t.down : t.up;
    // Drawing is called directly, without a mouse message, so the two faces are checked apart from
    // the press and release handling.
    arrow->DrawButton(c.pressed);
    EXPECT_TRUE(ShowsFace(*arrow, c.pressed));
    // LineTo leaves each line's end point alone.
    for (int i = 0; i < 4; ++i) {
        const int row = c.downArrow ? 6 + i : 9 - i;
        // Line i covers x = 4 + i to 10 - i, so its end point is 11 - i. For i = 0 pixel 10 is
        // black and 11 is still face colour; for i = 3 the single black pixel is 7 and the end
        // point is 8. Silver is expected there for both the raised and the sunken face.
        EXPECT_PIXEL(*arrow, 11 - i, row, vcl::clSilver) << "end of line " << i;
        EXPECT_PIXEL(*arrow, 10 - i, row, vcl::clBlack) << "last lit pixel of line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowFace,
                         ::testing::Values(FaceCase{"UpReleased", false, false}, FaceCase{"UpPressed", false, true},
                                           FaceCase{"DownReleased", true, false}, FaceCase{"DownPressed", true, true}),
                         CaseName<FaceCase>);

TEST(ScrollArrow, PaintShowsTheReleasedFace) {
    ArrowTree t;
    t.down->Repaint();
    EXPECT_TRUE(ShowsFace(*t.down, false));
}

TEST(ScrollArrow, PressDrawsSunkenReleaseDrawsRaisedThenScrolls) {
    ArrowTree t;
    ASSERT_TRUE(t.down->Visible());
    t.down->Repaint();
    t.down->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    EXPECT_TRUE(ShowsFace(*t.down, true));
    EXPECT_EQ(t.group->TopIndex(), 0) << "the press does not scroll";

    t.down->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(8, 8));
    EXPECT_TRUE(ShowsFace(*t.down, false));
    EXPECT_EQ(t.group->TopIndex(), 1);
    // Button 1 now takes the first slot, directly below the 25 pixel header, because slots are
    // counted from TopIndex: 25 + 60 * (1 - 1) = 25.
    EXPECT_EQ(t.group->GetButton(1)->Top(), 25);
    EXPECT_TRUE(t.up->Visible());
}

TEST(ScrollArrow, RepaintWhileHeldShowsTheReleasedFace) {
    ArrowTree t;
    t.down->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    ASSERT_TRUE(ShowsFace(*t.down, true));
    // Painting does not remember the press: a repaint between press and release brings back the
    // raised face. The index stays 0 because no release has arrived yet.
    t.down->Repaint();
    EXPECT_TRUE(ShowsFace(*t.down, false));
    EXPECT_EQ(t.group->TopIndex(), 0);
}

struct ButtonCase {
    const char* name;
    uint32_t press, release;
    bool upArrow;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ArrowButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ArrowButtons, AnyMouseButtonScrollsByOne) {
    const ButtonCase& c = GetParam();
    ArrowTree t;
    // Starting from index 1 leaves room for a step either way, so the same setup serves both
    // arrows: up must end at 0 and down at 2, the last index with three buttons.
    t.group->ScrollDown();
    ASSERT_EQ(t.group->TopIndex(), 1);
    TOmbrelScroll* arrow = c.upArrow ? t.up : t.down;
    arrow->Perform(c.press, 0, vcl::PackPoint(8, 8));
    EXPECT_TRUE(ShowsFace(*arrow, true));
    // The face is checked again after the release because each button's up message has to do both
    // jobs, redraw raised and scroll.
    arrow->Perform(c.release, 0, vcl::PackPoint(8, 8));
    EXPECT_TRUE(ShowsFace(*arrow, false));
    EXPECT_EQ(t.group->TopIndex(), c.upArrow ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowButtons,
    ::testing::Values(ButtonCase{"LeftOnDown", vcl::WM_LBUTTONDOWN, vcl::WM_LBUTTONUP, false},
                      ButtonCase{"RightOnDown", vcl::WM_RBUTTONDOWN, vcl::WM_RBUTTONUP, false},
                      ButtonCase{"MiddleOnDown", vcl::WM_MBUTTONDOWN, vcl::WM_MBUTTONUP, false},
                      ButtonCase{"LeftOnUp", vcl::WM_LBUTTONDOWN, vcl::WM_LBUTTONUP, true},
                      ButtonCase{"RightOnUp", vcl::WM_RBUTTONDOWN, vcl::WM_RBUTTONUP, true},
                      ButtonCase{"MiddleOnUp", vcl::WM_MBUTTONDOWN, vcl::WM_MBUTTONUP, true}),
    CaseName<ButtonCase>);

TEST(ScrollArrow, ReleaseAwayFromTheArrowStillScrolls) {
    ArrowTree t;
    t.down->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    // The point lies outside the 16 x 16 arrow on both axes. The step depends on the release
    // message arriving, not on where the pointer is.
    t.down->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(-40, 300));
    EXPECT_EQ(t.group->TopIndex(), 1);
}

// On a shown form the window system delivers the release to the pressed arrow even after the
// pointer has left it.
TEST(ScrollArrow, ReleaseAfterThePointerLeftOnScreen) {
    ArrowTree t;
    t.tree.form->Show();
    // The pending show and layout events must run first, since isVisible() is true in Qt only once
    // the form itself is shown.
    vcl::Application->ProcessMessages();
    ASSERT_TRUE(t.down->isVisible());
    QTest::mousePress(t.down, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_TRUE(ShowsFace(*t.down, true));
    // The move takes the pointer 30 pixels left of the arrow while the button is held, and the
    // release happens there too.
    QTest::mouseMove(t.down, QPoint(-30, 8));
    QTest::mouseRelease(t.down, Qt::LeftButton, Qt::NoModifier, QPoint(-30, 8));
    EXPECT_EQ(t.group->TopIndex(), 1);
    EXPECT_TRUE(ShowsFace(*t.down, false));
}

TEST(ScrollArrow, ReleasingTheUpArrowBackAtTheFirstButtonHidesIt) {
    ArrowTree t;
    // The up arrow shows only while TopIndex is not 0, so one step down is needed before it can be
    // pressed.
    t.group->ScrollDown();
    ASSERT_TRUE(t.up->Visible());
    t.up->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    t.up->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(8, 8));
    EXPECT_EQ(t.group->TopIndex(), 0);
    EXPECT_FALSE(t.up->Visible());
}

// At the end of the range the release only redraws; the scrolled-to-last group that still
// overflows keeps its down arrow.
TEST(ScrollArrow, ReleaseAtTheEndOfTheRangeOnlyRedraws) {
    ArrowTree t;
    t.group->ScrollDown();
    t.group->ScrollDown();
    ASSERT_EQ(t.group->TopIndex(), 2);
    // With only the last button left the content still ends at 25 + 60 = 85, one pixel beyond the
    // group's height of 84. That is why the down arrow remains visible although there is nothing
    // further to scroll to.
    ASSERT_TRUE(t.down->Visible());
    t.down->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    t.down->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(8, 8));
    EXPECT_EQ(t.group->TopIndex(), 2);
    EXPECT_TRUE(t.down->Visible());
    EXPECT_TRUE(ShowsFace(*t.down, false));
}

TEST(ScrollArrow, WithoutAGroupPressAndReleaseOnlyRedraw) {
    // A tree without groups: the arrow is parented straight to the form, so both handlers run
    // while Group() is null.
    Tree tree;
    auto* arrow = new TOmbrelScroll(nullptr);
    arrow->SetParent(tree.form);  // the form frees its children
    for (auto [press, release] : {std::pair{vcl::WM_LBUTTONDOWN, vcl::WM_LBUTTONUP},
                                  std::pair{vcl::WM_RBUTTONDOWN, vcl::WM_RBUTTONUP}}) {
        arrow->Perform(press, 0, vcl::PackPoint(8, 8));
        EXPECT_TRUE(ShowsFace(*arrow, true));
        arrow->Perform(release, 0, vcl::PackPoint(8, 8));
        EXPECT_TRUE(ShowsFace(*arrow, false));
    }
    EXPECT_EQ(arrow->Group(), nullptr);
}

struct HitTestCase {
    const char* name;
    // Picks the control from the tree the test builds, since no tree exists yet when the cases are
    // listed. The lambdas below spell out their return type because one returning a derived
    // pointer would not convert to this function pointer type.
    vcl::TControl* (*pick)(ArrowTree&);
    intptr_t answer;
};
void PrintTo(const HitTestCase& c, std::ostream* os) { *os << c.name; }

class DesignHitTest : public ::testing::TestWithParam<HitTestCase> {};

TEST_P(DesignHitTest, OnlyArrowsClaimTheMouseInTheDesigner) {
    const HitTestCase& c = GetParam();
    ArrowTree t;
    // A nonzero answer to CM_DESIGNHITTEST means that the control wants the mouse for itself at
    // design time; 0 leaves it to the designer.
    EXPECT_EQ(c.pick(t)->Perform(vcl::CM_DESIGNHITTEST, 0, vcl::PackPoint(8, 8)), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignHitTest,
    ::testing::Values(
        HitTestCase{"Bar", [](ArrowTree& t) -> vcl::TControl* { return t.tree.bar; }, 0},
        HitTestCase{"Group", [](ArrowTree& t) -> vcl::TControl* { return t.group; }, 0},
        HitTestCase{"Button", [](ArrowTree& t) -> vcl::TControl* { return t.group->GetButton(0); }, 0},
        HitTestCase{"UpArrow", [](ArrowTree& t) -> vcl::TControl* { return t.up; }, 1},
        HitTestCase{"DownArrow", [](ArrowTree& t) -> vcl::TControl* { return t.down; }, 1}),
    CaseName<HitTestCase>);

// A designer that takes every mouse message offered to it.
class GreedyDesigner : public vcl::IDesignerHook {
public:
    bool IsDesignMsg(vcl::TControl* sender, vcl::TMessage&) override {
        senders.push_back(sender);
        // True reports the message as handled, so a control whose messages are offered here does
        // not get to act on them. The recorded senders show which controls were offered.
        return true;
    }
    std::vector<vcl::TControl*> senders;
};

TEST(ScrollArrowDesigner, PressAndReleaseInADesignedFormScrollTheGroup) {
    ArrowTree t;
    GreedyDesigner designer;
    t.tree.form->SetDesigning(true);
    t.tree.form->SetDesignerHook(&designer);
    t.tree.form->Show();
    vcl::Application->ProcessMessages();

    QTest::mousePress(t.down, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QTest::mouseRelease(t.down, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(t.group->TopIndex(), 1);
    // The arrow must never appear among the senders: its press and release went past the designer,
    // which would otherwise have swallowed them and left the index at 0.
    EXPECT_TRUE(std::find(designer.senders.begin(), designer.senders.end(), t.down) == designer.senders.end());

    // A button does not claim the mouse: the designer takes its press.
    ombrel::TOmbrelButton* button = t.group->GetButton(1);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(std::find(designer.senders.begin(), designer.senders.end(), button) != designer.senders.end());
    // The designer is declared after t and so is destroyed before it. The hook has to be cleared
    // here, or the form would still point to a dead designer while t is torn down.
    t.tree.form->SetDesignerHook(nullptr);
}

}  // namespace
}  // namespace layout_tests

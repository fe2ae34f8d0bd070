// Mouse input: the dynamic handlers, the click, CM_MOUSELEAVE and design-mode routing.
// Input goes through the form's window, so Qt's own hit testing, implicit grab and hover
// tracking decide where it lands, as for a user's mouse.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "Probes.h"
#include "ombrel/platform/widgets/Form.h"

namespace platform_tests {
namespace {

using namespace vcl;

// A line is kept if it contains at least one of the parts; the break keeps it from being added
// twice when several match. The order of the journal is kept, whatever the order of the parts.
Journal Only(const Journal& journal, std::initializer_list<const char*> parts) {
    Journal kept;
    for (const std::string& line : journal)
        for (const char* part : parts)
            if (line.find(part) != std::string::npos) {
                kept.push_back(line);
                break;
            }
    return kept;
}

Qt::MouseButton QtButton(TMouseButton button) {
    switch (button) {
        case mbLeft: return Qt::LeftButton;
        case mbRight: return Qt::RightButton;
        case mbMiddle: return Qt::MiddleButton;
    }
    // Reached only for a value outside the three cases; a default label would do the same but
    // would hide a newly added button from the switch warnings.
    return Qt::NoButton;
}

// A shown form with a probe P at (20, 30), 60 × 40, and a second probe Q at (100, 30).
class MouseOnForm : public ::testing::Test {
protected:
    // Builds the form afresh for each test and shows it before any input, since the mouse helpers
    // need its native window. P and Q leave a gap of 20 pixels, x from 80 to 99, where the pointer
    // is over the bare form.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 120);
        probe = new TProbe(form, &journal, "P");
        probe->SetBounds(20, 30, 60, 40);
        probe->SetParent(form);
        other = new TProbe(form, &journal, "Q");
        other->SetBounds(100, 30, 60, 40);
        other->SetParent(form);
        probe->OnClick = [this](TComponent* sender) {
            ++clicks;
            clickSender = sender;
        };
        form->Show();
        QApplication::processEvents();
        Hover(QPoint(190, 110));  // start with the pointer over the bare form
        // Drops what showing the form and the first move noted, so each test starts with an empty
        // journal.
        journal.clear();
    }
    // A test that destroys the form itself must set it to null, which makes this delete do
    // nothing.
    void TearDown() override { delete form; }

    // Null until the form has a native window, so call it only after Show().
    QWindow* Window() const { return form->windowHandle(); }
    // Points are in P's client coordinates unless they say otherwise.
    static QPoint OnP(int x, int y) { return {20 + x, 30 + y}; }
    // Takes window coordinates, as Press and Release do; wrap a point of P in OnP.
    void Hover(QPoint at) { QTest::mouseMove(Window(), at); }
    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(Window(), button, {}, at); }
    void Release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(Window(), button, {}, at); }

    Journal journal;
    TForm* form = nullptr;
    TProbe* probe = nullptr;
    TProbe* other = nullptr;
    int clicks = 0;
    TComponent* clickSender = nullptr;
};

class MouseButtons : public MouseOnForm, public ::testing::WithParamInterface<TMouseButton> {};

TEST_P(MouseButtons, PressMoveAndReleaseReachTheHandlersInClientCoordinates) {
    const TMouseButton button = GetParam();
    const std::string name = ButtonName(button);
    // Puts the pointer on P first and then clears the journal, so that the enter and the move to
    // the starting point don't count.
    Hover(OnP(5, 6));
    journal.clear();
    Press(QtButton(button), OnP(5, 6));
    Hover(OnP(7, 8));
    Hover(OnP(75, 50));  // out of P while held: the implicit grab keeps it on P
    Release(QtButton(button), OnP(75, 50));
    // The spaces round each word match it as a whole word in the line. The positions stay relative
    // to P even outside it: 75,50 lies beyond its 60 x 40.
    EXPECT_EQ(Only(journal, {" down ", " move ", " up "}),
              (Journal{"P down " + name + " 5,6", "P move 7,8", "P move 75,50", "P up " + name + " 75,50"}));
}

INSTANTIATE_TEST_SUITE_P(Platform, MouseButtons, ::testing::Values(mbLeft, mbRight, mbMiddle),
                         [](const ::testing::TestParamInfo<TMouseButton>& info) { return ButtonName(info.param); });

// Declared ahead because ClickCase names Click in its gesture, while Click needs ClickCase as its
// parameter type.
class Click;

struct ClickCase {
    const char* name;
    // Run on the test itself, so a case can play a whole sequence of moves, presses and releases.
    std::function<void(Click& t)> gesture;
    // Copied to the probe's ReplaceMouseUp before the gesture; the cases expect the same clicks
    // with it as without it.
    bool replaceMouseUp;
    // How many times OnClick must fire during the gesture.
    int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The helpers are protected in the fixture. These using lines make them public, because the
// gesture lambdas are written outside the class.
class Click : public MouseOnForm, public ::testing::WithParamInterface<ClickCase> {
public:
    using MouseOnForm::Hover;
    using MouseOnForm::OnP;
    using MouseOnForm::Press;
    using MouseOnForm::Release;
};

TEST_P(Click, FiresOnlyForALeftPressReleasedOverTheControl) {
    probe->ReplaceMouseUp = GetParam().replaceMouseUp;
    GetParam().gesture(*this);
    EXPECT_EQ(clicks, GetParam().clicks);
    // The sender is set only by a click, so it is still null in the cases that expect none.
    if (clicks > 0) {
        EXPECT_EQ(clickSender, probe);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, Click,
    ::testing::Values(
        ClickCase{"LeftReleasedInside", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      // Press and release needn't be at the same point, only both inside P.
                      t.Release(Qt::LeftButton, t.OnP(50, 30));
                  },
                  false, 1},
        ClickCase{"LeftReleasedOutside", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      // P is 60 wide, so its last column is 59 and x = 60 is the first one
                      // outside.
                      t.Hover(t.OnP(60, 10));
                      t.Release(Qt::LeftButton, t.OnP(60, 10));
                  },
                  false, 0},
        ClickCase{"LeftOutAndBackIn", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      // Leaving P with the button held doesn't cancel the click; what counts is
                      // where the release happens.
                      t.Hover(t.OnP(-5, 10));
                      t.Hover(t.OnP(3, 10));
                      t.Release(Qt::LeftButton, t.OnP(3, 10));
                  },
                  false, 1},
        ClickCase{"Right", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::RightButton, t.OnP(10, 10));
                      t.Release(Qt::RightButton, t.OnP(10, 10));
                  },
                  false, 0},
        ClickCase{"Middle", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::MiddleButton, t.OnP(10, 10));
                      t.Release(Qt::MiddleButton, t.OnP(10, 10));
                  },
                  false, 0},
        ClickCase{"PressedOnTheForm", [](Click& t) {
                      // The point lies on the bare form, left of and above P. The press gives the
                      // form the mouse grab, so the release over P isn't P's and must not click
                      // it.
                      t.Hover(QPoint(5, 5));
                      t.Press(Qt::LeftButton, QPoint(5, 5));
                      t.Hover(t.OnP(10, 10));
                      t.Release(Qt::LeftButton, t.OnP(10, 10));
                  },
                  false, 0},
        ClickCase{"MouseUpReplaced", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      t.Release(Qt::LeftButton, t.OnP(10, 10));
                  },
                  true, 1},
        ClickCase{"MouseUpReplacedReleasedOutside", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      // No move comes before this release, so its own position has to decide, not
                      // the last one hovered.
                      t.Release(Qt::LeftButton, t.OnP(61, 10));
                  },
                  true, 0},
        ClickCase{"RightHeldAcrossALeftClick", [](Click& t) {
                      t.Hover(t.OnP(10, 10));
                      t.Press(Qt::RightButton, t.OnP(10, 10));
                      // The left press arrives while the right button is still down. It must click
                      // all the same, and the right release that follows must not add a second
                      // click.
                      t.Press(Qt::LeftButton, t.OnP(10, 10));
                      t.Release(Qt::LeftButton, t.OnP(12, 12));
                      t.Release(Qt::RightButton, t.OnP(12, 12));
                  },
                  false, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Sends the messages straight to a probe that has no form or parent, so the click rule is tested
// without Qt's hit testing or grab.
TEST(ClickByMessage, ReleaseOverTheControlClicksAndOneOutsideDoesNot) {
    Journal journal;
    TProbe probe(nullptr, &journal, "P");
    probe.SetBounds(0, 0, 30, 20);
    int clicks = 0;
    probe.OnClick = [&](TComponent*) { ++clicks; };
    probe.Perform(WM_LBUTTONDOWN, 0, PackPoint(4, 4));
    // The last pixel inside a 30 x 20 control, so it still clicks.
    probe.Perform(WM_LBUTTONUP, 0, PackPoint(29, 19));
    EXPECT_EQ(clicks, 1);
    // The first release used up the press, so this one, though inside, has none to complete.
    probe.Perform(WM_LBUTTONUP, 0, PackPoint(4, 4));
    EXPECT_EQ(clicks, 1) << "a release without a press is no click";
    probe.Perform(WM_LBUTTONDOWN, 0, PackPoint(4, 4));
    probe.Perform(WM_LBUTTONUP, 0, PackPoint(-5, 3));
    EXPECT_EQ(clicks, 1);
    // The negative x has to survive being packed into the message and unpacked again.
    EXPECT_EQ(journal.back(), "P up left -5,3");
}

TEST_F(MouseOnForm, OnClickMayDestroyTheFormItFiresIn) {
    // The form frees P while P is still in the middle of handling the release, so the code that
    // fires OnClick must not touch the control afterwards.
    probe->OnClick = [this](TComponent*) {
        delete form;
        form = nullptr;
    };
    Hover(OnP(10, 10));
    Press(Qt::LeftButton, OnP(10, 10));
    // Empties itself when P is destroyed, which lets the test check that without using the
    // dangling pointer.
    TGuard<TProbe> guard(probe);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnP(10, 10));
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(guard);
}

// ---- CM_MOUSELEAVE ----------------------------------------------------------------------

TEST_F(MouseOnForm, LeaveIsSentWhenThePointerGoes) {
    // The second move stays inside P and must not note another enter. The third, at window x = 20
    // + 70 = 90, is in the gap between P and Q.
    Hover(OnP(10, 10));
    Hover(OnP(30, 20));
    Hover(OnP(70, 20));  // out onto the form
    Hover(QPoint(120, 40));  // into Q
    EXPECT_EQ(Only(journal, {"enter", "leave"}), (Journal{"P enter", "P leave", "Q enter"}));
}

TEST_F(MouseOnForm, LeaveIsSentOnceWhileAButtonIsHeld) {
    Hover(OnP(10, 10));
    Press(Qt::LeftButton, OnP(10, 10));
    Hover(OnP(70, 10));
    Hover(OnP(80, 10));
    Release(Qt::LeftButton, OnP(80, 10));
    // In window coordinates this is 105,40, which is over Q. The filter below therefore names P,
    // so that an enter noted by Q doesn't matter.
    Hover(OnP(85, 10));
    EXPECT_EQ(Only(journal, {"P enter", "P leave"}), (Journal{"P enter", "P leave"}));

    journal.clear();
    Hover(OnP(10, 10));
    Press(Qt::LeftButton, OnP(10, 10));
    // While the button is held, going out and coming back each count once, giving enter, leave,
    // enter; the release inside adds nothing.
    Hover(OnP(-3, 10));
    Hover(OnP(4, 10));  // back in before the release
    Release(Qt::LeftButton, OnP(4, 10));
    EXPECT_EQ(Only(journal, {"P enter", "P leave"}), (Journal{"P enter", "P leave", "P enter"}));
    // The counter runs through both halves: the first release was outside and gave no click, so
    // the one click is from the second.
    EXPECT_EQ(clicks, 1);
}

// ---- Design mode ------------------------------------------------------------------------

class TDesigner : public IDesignerHook {
public:
    // Notes the sender's name and the message number, as in "P " followed by the number. Returning
    // true keeps the message from the control; false lets it through.
    bool IsDesignMsg(TControl* sender, TMessage& message) override {
        Seen.push_back(NameOf(dynamic_cast<TComponent*>(sender)) + " " + std::to_string(message.Msg));
        return Consume;
    }
    bool Consume = true;
    Journal Seen;
};

class DesignMode : public MouseOnForm {
protected:
    void SetUp() override {
        // The base set-up must come first, as it creates the form and Q. Design mode is thus
        // switched on after the form is shown.
        MouseOnForm::SetUp();
        form->SetDesigning(true);
        form->SetDesignerHook(&designer);
        other->DesignHitTest = 1;  // Q takes the mouse itself, as the scroll arrows do
    }
    // A member of the fixture, so it is still alive when TearDown deletes the form that refers to
    // it.
    TDesigner designer;
};

TEST_F(DesignMode, ControlAnsweringTheHitTestGetsTheMouse) {
    Hover(QPoint(110, 40));
    journal.clear();
    Press(Qt::LeftButton, QPoint(110, 40));
    Release(Qt::LeftButton, QPoint(110, 40));
    // The hit test is asked anew before both the press and the release. Its point is in Q's
    // coordinates: 110 - 100 = 10 and 40 - 30 = 10.
    EXPECT_EQ(Only(journal, {"Q "}), (Journal{"Q hittest 10,10", "Q down left 10,10", "Q hittest 10,10",
                                              "Q up left 10,10"}));
    // Seen isn't cleared after the hover, so this also shows that the move over Q didn't go to the
    // designer.
    EXPECT_EQ(designer.Seen, Journal{});
}

TEST_F(DesignMode, OtherControlsLeaveTheMouseToTheDesigner) {
    Hover(OnP(5, 6));
    journal.clear();
    Press(Qt::LeftButton, OnP(5, 6));
    Release(Qt::LeftButton, OnP(5, 6));
    // P is asked each time but doesn't claim the mouse, so neither handler runs.
    EXPECT_EQ(Only(journal, {"P down", "P up", "P hittest"}),
              (Journal{"P hittest 5,6", "P hittest 5,6"}));
    // Filtered to the two button messages, because the designer may have noted moves as well.
    EXPECT_EQ(Only(designer.Seen, {std::to_string(WM_LBUTTONDOWN).c_str(), std::to_string(WM_LBUTTONUP).c_str()}),
              (Journal{"P " + std::to_string(WM_LBUTTONDOWN), "P " + std::to_string(WM_LBUTTONUP)}));
    EXPECT_EQ(clicks, 0);

    designer.Consume = false;  // a message the designer lets through reaches the control
    journal.clear();
    Press(Qt::LeftButton, OnP(5, 6));
    Release(Qt::LeftButton, OnP(5, 6));
    EXPECT_EQ(Only(journal, {"P down", "P up"}), (Journal{"P down left 5,6", "P up left 5,6"}));
    // The consumed pair before gave no click, so this one comes from the pair that was let
    // through.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseOnForm, NoHitTestIsAskedOutsideDesignMode) {
    // Q would claim the mouse if asked, so the empty result below means that the question was
    // never put.
    other->DesignHitTest = 1;
    Hover(QPoint(110, 40));
    Press(Qt::LeftButton, QPoint(110, 40));
    Release(Qt::LeftButton, QPoint(110, 40));
    EXPECT_EQ(Only(journal, {"hittest"}), Journal{});
}

}  // namespace
}  // namespace platform_tests

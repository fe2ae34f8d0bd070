// The bar without a mouse: Tab in and out, walking the focus item, switching groups,
// scrolling a button into view and clicking it.

#include "AccessFixture.h"

#include <ostream>

namespace access_test {
namespace {

using ombrel::TOmbrelFocusItem;

// Every test starts from a fresh Window with the focus in the line edit.
class TabCycle : public ::testing::Test {
protected:
    Window w;
};

TEST_F(TabCycle, ForwardGoesLineEditBarPushButtonAndRound) {
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    EXPECT_EQ(w.FocusName(), "[Mail]");
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
    // The push button is the last stop, so Tab wraps round to the line edit.
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
}

TEST_F(TabCycle, BackwardGoesLineEditPushButtonBarAndRound) {
    // The line edit is the first stop, so going backward wraps to the push button at once.
    w.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
    w.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    w.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
}

TEST_F(TabCycle, TheBarIsOneStopWhereverTheItemIs) {
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Down);
    // The item is on Outbox, yet a single Tab leaves the bar: the buttons below it are not stops
    // of their own.
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
    w.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    EXPECT_EQ(w.FocusName(), "Outbox") << "coming back, the item is where it was left";
}

TEST_F(TabCycle, AnApplicationCanTakeTheBarOutOfTheChain) {
    // The bar obeys Qt's ordinary focus policy, so no setting of its own is needed for this.
    w.bar->setFocusPolicy(Qt::NoFocus);
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
}

// Walking: from the expanded group's header, the keys in order, where the item ends.
struct Walk {
    const char* Name;
    std::vector<int> Keys;
    // Written as FocusName gives it: a header in brackets, a button by its plain caption.
    std::string Ends;
    bool RightToLeft = false;
};
void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.Name; }

class Walking : public ::testing::TestWithParam<Walk> {};

TEST_P(Walking, EndsOnItem) {
    Window w;
    // Mirrors Left and Right but leaves Up and Down alone; set before the first key so that the
    // whole walk is mirrored.
    if (GetParam().RightToLeft) w.bar->setLayoutDirection(Qt::RightToLeft);
    w.Key(Qt::Key_Tab);
    for (int key : GetParam().Keys) w.Key(key);
    EXPECT_EQ(w.FocusName(), GetParam().Ends);
    EXPECT_EQ(QApplication::focusWidget(), w.bar) << "no key of the walk leaves the bar";
}

const int Down = Qt::Key_Down, Up = Qt::Key_Up;
// Mail is expanded with six buttons, so one Down reaches Inbox and the seventh reaches Calendar's
// header. PageDown moves two places, the number of buttons that show whole: from the header past
// Inbox to Outbox. Up from Tasks lands on Calendar's header, since a collapsed group's buttons are
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Keys, Walking,
    ::testing::Values(Walk{"DownEntersTheExpandedGroup", {Down}, "Inbox"},
                      Walk{"UpStopsAtTheFirstHeader", {Up, Up}, "[Mail]"},
                      Walk{"DownAfterTheLastButtonIsTheNextHeader", {Down, Down, Down, Down, Down, Down, Down}, "[Calendar]"},
                      Walk{"CollapsedGroupsShowOnlyTheirHeader", {Qt::Key_End, Up}, "[Calendar]"},
                      Walk{"EndIsTheLastHeader", {Qt::Key_End, Down}, "[Tasks]"},
                      Walk{"HomeIsTheFirstHeader", {Qt::Key_End, Qt::Key_Home}, "[Mail]"},
                      Walk{"PageDownMovesByTheSlotsThatFit", {Qt::Key_PageDown}, "Outbox"},
                      Walk{"PageUpStopsAtTheTop", {Down, Qt::Key_PageUp}, "[Mail]"},
                      Walk{"RightIsNext", {Qt::Key_Right}, "Inbox"},
                      Walk{"LeftIsPrevious", {Down, Down, Qt::Key_Left}, "Inbox"},
                      Walk{"RightToLeftLeftIsNext", {Qt::Key_Left}, "Inbox", true},
                      Walk{"RightToLeftRightIsPrevious", {Down, Down, Qt::Key_Right}, "Inbox", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WalkingRules, SkipsDisabledButtonsAndGroups) {
    Window w;
    w.Button("Inbox")->SetEnabled(false);
    w.calendar->SetEnabled(false);
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Outbox");
    w.Key(Qt::Key_End);
    // Up from Tasks passes Calendar's disabled header and lands on Junk, the last button of the
    // expanded Mail.
    w.Key(Qt::Key_Up);
    EXPECT_EQ(w.FocusName(), "Junk");
}

TEST(WalkingRules, ShortcutsWithModifiersAreLeftToTheApplication) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.FocusName(), "[Mail]");
}

// Enter and Space on a header: the switch of a press, frame by frame.
std::vector<std::vector<QRect>> RecordSwitch(const std::function<void(Window&)>& start) {
    Window w;
    std::vector<std::vector<QRect>> frames;
    // Called while the switch is running, so each step of the animation adds one frame: the
    // rectangles of the three groups. Calls made while the bar is not scrolling are dropped, which
    // keeps the keys and events around the switch out of the recording.
    vcl::Application->OnMessagesProcessed = [&] {
        if (!w.bar->Scrolling()) return;
        std::vector<QRect> frame;
        for (auto* g : {w.mail, w.calendar, w.tasks}) frame.emplace_back(g->Left(), g->Top(), g->Width(), g->Height());
        frames.push_back(frame);
    };
    start(w);
    // The handler holds references to w and frames, so it must be gone before this function
    // returns.
    vcl::Application->OnMessagesProcessed = nullptr;
    // No events are processed after start, so the switch must be complete by the time start
    // returns.
    EXPECT_EQ(w.bar->ActiveGroup(), w.calendar);
    return frames;
}

class HeaderKeys : public ::testing::TestWithParam<int> {};

TEST_P(HeaderKeys, ExpandTheGroupWithThePressAnimation) {
    // The mouse press is the reference that each key's recording has to match frame by frame.
    const auto pressed = RecordSwitch([](Window& w) { QTest::mouseClick(w.calendar, Qt::LeftButton, {}, QPoint(10, 10)); });
    const auto keyed = RecordSwitch([](Window& w) {
        w.Key(Qt::Key_Tab);
        // Six Downs walk through Mail's buttons and the seventh reaches Calendar. Mail scrolls on
        // the way, but the frames hold only the groups' own rectangles.
        for (int i = 0; i < 7; ++i) w.Key(Qt::Key_Down);
        ASSERT_EQ(w.FocusName(), "[Calendar]");
        // GetParam is static, so the lambda can call it without a capture and still convert to the
        // function type.
        w.Key(GetParam());
        EXPECT_EQ(w.FocusName(), "[Calendar]") << "the item stays on the header";
    });
    // Two empty recordings would be equal as well, so this first makes sure that an animation was
    // seen.
    ASSERT_GT(pressed.size(), 3u);
    EXPECT_EQ(keyed, pressed);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeaderKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto& info) {
                             // Gives the tests readable names in place of bare indexes.
                             return std::string(info.param == Qt::Key_Return  ? "Return"
                                                : info.param == Qt::Key_Enter ? "Enter"
                                                                              : "Space");
                         });

TEST(ButtonKeys, ReturnAndSpaceClickOnceEach) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Return);
    // The click left the item on Inbox, so one Down is enough to reach Outbox.
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Space);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"Inbox", "Outbox"}));
}

TEST(ButtonKeys, AHeldKeyClicksOnce) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    // Window::Key presses and releases in one go, so the held key is put together by hand: press,
    // repeat, release.
    QTest::sendKeyEvent(QTest::Press, w.bar, Qt::Key_Space, ' ', Qt::NoModifier);
    // The final true marks the event as an auto-repeat, which is what a held key sends.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(w.bar, &repeat);
    QTest::sendKeyEvent(QTest::Release, w.bar, Qt::Key_Space, ' ', Qt::NoModifier);
    EXPECT_EQ(w.clicks, std::vector<std::string>{"Inbox"});
}

TEST(ButtonKeys, ADesignedBarTakesNoKeys) {
    Window w;
    w.Key(Qt::Key_Tab);
    // Set after Tab, so the bar already has the focus and a missing move can only come from the
    // design mode.
    w.bar->SetDesigning(true);
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "[Mail]");
}

// Moving to a button out of view scrolls one slot at a time until it shows whole.
TEST(ScrollIntoView, DownScrollsOneSlotPerHiddenButtonAndUpScrollsBack) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.mail->TopIndex(), 0) << "Outbox shows whole";
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Drafts");
    // Two buttons show whole. Drafts has index 2, so the top must move to 1.
    EXPECT_EQ(w.mail->TopIndex(), 1);
    EXPECT_TRUE(w.mail->ScrollUpArrow()->Visible());
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Junk");
    // The same rule three buttons on: Junk has index 5, so the top is 4 and the last two buttons
    // fill the view.
    EXPECT_EQ(w.mail->TopIndex(), 4);
    EXPECT_FALSE(w.mail->ScrollDownArrow()->Visible()) << "the last button shows: nothing is left below";
    // Home goes to Mail's header; it is the Down after it that lands on Inbox and needs the top
    // back at 0.
    w.Key(Qt::Key_Home);
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Inbox");
    EXPECT_EQ(w.mail->TopIndex(), 0);
}

TEST(ScrollIntoView, AButtonAboveTheViewScrollsTheGroupBack) {
    Window w;
    w.Key(Qt::Key_Tab);
    // Scrolling by call moves the view but not the focus item, which stays on the header.
    w.mail->ScrollDown();
    w.mail->ScrollDown();
    w.mail->ScrollDown();
    w.Key(Qt::Key_Down);  // Inbox, three slots above
    // One key scrolls back all three slots, not just one.
    EXPECT_EQ(w.mail->TopIndex(), 0);
}

// The pointer: a press on a header focuses the bar; a click on a button leaves the focus.
TEST(Pointer, AClickOnAButtonKeepsTheFocusInTheTextField) {
    Window w;
    // Moves the pointer over the button before the click, as a real mouse would.
    QTest::mouseMove(w.Button("Inbox"), QPoint(47, 20));
    QTest::mouseClick(w.Button("Inbox"), Qt::LeftButton, {}, QPoint(47, 20));
    EXPECT_EQ(w.clicks, std::vector<std::string>{"Inbox"});
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
}

TEST(Pointer, APressOnAHeaderFocusesTheBarOnThatHeader) {
    Window w;
    QTest::mouseClick(w.calendar, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    EXPECT_EQ(w.bar->ActiveGroup(), w.calendar);
    // The item goes to the pressed header rather than to the expanded group's header or the place
    // it had before.
    EXPECT_EQ(w.FocusName(), "[Calendar]");
    // The press has expanded Calendar, so its first button is now next in the walk.
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Today");
}

TEST(Pointer, AnApplicationAsksForFocusOnEveryClickThroughTheFocusPolicy) {
    Window w;
    // StrongFocus includes ClickFocus, so a click on a button inside the bar now takes the focus
    // from the line edit.
    w.bar->setFocusPolicy(Qt::StrongFocus);
    QTest::mouseClick(w.Button("Inbox"), Qt::LeftButton, {}, QPoint(47, 20));
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
}

// A whole session without a mouse: in, to Calendar, open it, click Week, out.
TEST(WithoutAMouse, AFormCanBeUsedFromTheKeyboardAlone) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_End);
    // End went to Tasks. Calendar is still collapsed, so Up lands on its header.
    w.Key(Qt::Key_Up);
    w.Key(Qt::Key_Space);
    EXPECT_EQ(w.bar->ActiveGroup(), w.calendar);
    w.Key(Qt::Key_Down);
    // The first Down reaches Today and the second Week, now that Space has opened the group.
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.clicks, std::vector<std::string>{"Week"});
    // Tab leaves the bar straight from a button deep in a group.
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
}

}  // namespace
}  // namespace access_test

// The mouse wheel over the bar: a notch scrolls the expanded group by one slot while it can
// scroll that way; what it cannot use goes on to the parent.

#include "AccessFixture.h"

#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <ostream>

namespace access_test {
namespace {

// Counts the wheel events that reach the window, that is, that the bar passed on.
class WheelCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) ++Count;
        return false;
    }
};

struct Turned {
    const char* Name;
    int StartTop;             // the group's scroll position before
    std::vector<int> Deltas;  // wheel units, positive towards the top
    int EndTop;
    int PassedOn;  // events that went on to the window
};
void PrintTo(const Turned& t, std::ostream* os) { *os << t.Name; }

class WheelTurns : public ::testing::TestWithParam<Turned> {};

// Delivers one wheel event to the widget at `at` (its coordinates) as the window system does:
// only such events travel on to the parents that a widget leaves them to.
void Turn(QWidget* widget, QPoint at, int delta) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

TEST_P(WheelTurns, OverAButtonOfTheExpandedGroup) {
    Window w;
    WheelCounter counter;
    w.window->installEventFilter(&counter);
    for (int i = 0; i < GetParam().StartTop; ++i) w.mail->ScrollDown();
    // The pointer rests in the group's body; the widget under it changes as the group scrolls.
    const QPoint pointer(47, 100);
    for (int delta : GetParam().Deltas) {
        QWidget* under = w.window->childAt(pointer);
        ASSERT_TRUE(dynamic_cast<ombrel::TOmbrelButton*>(under));
        Turn(under, under->mapFrom(w.window.get(), pointer), delta);
    }
    EXPECT_EQ(w.mail->TopIndex(), GetParam().EndTop);
    EXPECT_EQ(counter.Count, GetParam().PassedOn);
}

INSTANTIATE_TEST_SUITE_P(
    Notches, WheelTurns,
    ::testing::Values(Turned{"ANotchDownScrollsOneSlot", 0, {-120}, 1, 0},
                      Turned{"ANotchUpScrollsBack", 2, {120}, 1, 0},
                      Turned{"TwoNotchesAtOnceScrollTwo", 0, {-240}, 2, 0},
                      Turned{"FineStepsAddUpToANotch", 0, {-40, -40, -30}, 0, 0},
                      Turned{"FineStepsThatReachANotchScroll", 0, {-40, -40, -40, -40}, 1, 0},
                      Turned{"TurningBackStartsTheCountAgain", 1, {-100, 40, -100}, 1, 0},
                      Turned{"UpAtTheTopGoesToTheParent", 0, {120}, 0, 1},
                      Turned{"DownStopsWhenTheLastButtonShows", 3, {-120, -120, -120}, 4, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WheelElsewhere, OverACollapsedHeaderItGoesToTheParent) {
    Window w;
    WheelCounter counter;
    w.window->installEventFilter(&counter);
    Turn(w.calendar, QPoint(10, 10), -120);
    EXPECT_EQ(w.mail->TopIndex(), 0);
    EXPECT_EQ(w.calendar->TopIndex(), 0);
    EXPECT_EQ(counter.Count, 1);
}

TEST(WheelElsewhere, AGroupThatFitsPassesEverythingOn) {
    Window w;
    w.bar->SetActive(w.calendar);
    WheelCounter counter;
    w.window->installEventFilter(&counter);
    Turn(w.calendar->GetButton(0), QPoint(10, 10), -120);
    Turn(w.calendar->GetButton(0), QPoint(10, 10), 120);
    EXPECT_EQ(w.calendar->TopIndex(), 0);
    EXPECT_EQ(counter.Count, 2);
}

TEST(WheelElsewhere, TheWheelLeavesTheFocusAlone) {
    Window w;
    Turn(w.mail->GetButton(0), QPoint(10, 10), -120);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
}

}  // namespace
}  // namespace access_test

// Mouse input on a shown form in design mode: presses select instead of acting, a vertical
// drag of a button re-sorts its group, and the scroll arrows, which claim the mouse, still
// scroll.

#include <limits>

#include <QTest>

#include "design/DesignFixture.h"

namespace design_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

// A shown designed form 300 × 260: a docked bar with Mail (expanded; Inbox, Sent, Trash and
// Junk, which overflow it) and News.
struct ShownDesign {
    ShownDesign() {
        bar = f.DropBar();
        mail = f.Group(bar, "Mail");
        news = f.Group(bar, "News");
        for (const char* name : {"Inbox", "Sent", "Trash", "Junk"}) buttons.push_back(f.Button(mail, name));
        f.form->Show();
        vcl::Application->ProcessMessages();
        f.host->Select(nullptr);
    }
    // Where a button's slot centre lies, in the group's client coordinates.
    static QPoint SlotCentre(int slot) { return QPoint(48, 25 + 60 * slot + 30); }

    DesignedForm f;
    TOmbrel* bar;
    TOmbrelGroup *mail, *news;
    std::vector<TOmbrelButton*> buttons;
};

// QTest hands each event straight to the widget named, as the window system's grab delivers
// them to the pressed control; positions are given relative to `reference` and turned into
// the control's own coordinates when each event is sent, since the control may move under
// the pointer.
void Drag(QWidget* pressed, QWidget* reference, QPoint from, QPoint to) {
    QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, pressed->mapFrom(reference, from));
    QTest::mouseMove(pressed, pressed->mapFrom(reference, to));
    QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, pressed->mapFrom(reference, to));
}

TEST(DesignMode, PressOnACollapsedHeaderSelectsTheGroupWithoutExpandingIt) {
    ShownDesign t;
    QTest::mouseClick(t.news, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(t.f.host->Selection(), t.news);
    EXPECT_EQ(t.bar->ActiveGroup(), t.mail);
}

TEST(DesignMode, ClickOnAButtonSelectsItWithoutPressingOrClickingIt) {
    ShownDesign t;
    int clicks = 0;
    t.buttons[0]->OnClick = [&](vcl::TComponent*) { ++clicks; };
    QTest::mouseMove(t.buttons[0], QPoint(48, 30));
    QTest::mousePress(t.buttons[0], Qt::LeftButton, Qt::NoModifier, QPoint(48, 30));
    EXPECT_EQ(t.f.host->Selection(), t.buttons[0]);
    EXPECT_FALSE(t.buttons[0]->Pressed());
    EXPECT_FALSE(t.buttons[0]->Hot());
    QTest::mouseRelease(t.buttons[0], Qt::LeftButton, Qt::NoModifier, QPoint(48, 30));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ButtonNames(*t.mail), (std::vector<std::string>{"Inbox", "Sent", "Trash", "Junk"}));
}

struct DragCase {
    const char* Name;
    int Slot;      // the button pressed
    QPoint Move;   // the pointer's travel
    std::vector<std::string> Order;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.Name; }

const DragCase DragCases[] = {
    {"DownPastTheNextButton", 0, {0, 70}, {"Sent", "Inbox", "Trash", "Junk"}},
    {"DownPastTwoButtons", 0, {0, 130}, {"Sent", "Trash", "Inbox", "Junk"}},
    {"UpToTheTop", 2, {0, -125}, {"Trash", "Inbox", "Sent", "Junk"}},
    {"ALittleSnapsBack", 1, {0, 20}, {"Inbox", "Sent", "Trash", "Junk"}},
    {"SidewaysIsRefused", 1, {30, 0}, {"Inbox", "Sent", "Trash", "Junk"}},
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, AVerticalDragReSortsTheGroup) {
    const DragCase& c = GetParam();
    ShownDesign t;
    const QPoint from = ShownDesign::SlotCentre(c.Slot);
    Drag(t.buttons[static_cast<size_t>(c.Slot)], t.mail, from, from + c.Move);

    EXPECT_EQ(t.f.host->Selection(), t.buttons[static_cast<size_t>(c.Slot)]);
    EXPECT_FALSE(t.f.host->Dragging());
    EXPECT_EQ(ButtonNames(*t.mail), c.Order);
    for (int i = 0; i < t.mail->ButtonCount(); ++i) {
        EXPECT_EQ(t.mail->GetButton(i)->Top(), 25 + 60 * i) << i;
        EXPECT_EQ(t.mail->GetButton(i)->Left(), 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, DragTest, ::testing::ValuesIn(DragCases), CaseName<DragCase>);

// A press that does not move changes nothing and marks nothing modified.
TEST(DesignMode, APressWithoutMovementMovesNothing) {
    ShownDesign t;
    const int modified = t.f.host->ModifiedCount();
    Drag(t.buttons[1], t.mail, ShownDesign::SlotCentre(1), ShownDesign::SlotCentre(1));
    EXPECT_EQ(t.f.host->ModifiedCount(), modified);
    EXPECT_EQ(t.buttons[1]->Top(), 85);
}

// Groups keep to the bar's layout and the docked bar to its dock; both are still selected.
TEST(DesignMode, GroupsAndTheDockedBarAreNotMoved) {
    ShownDesign t;
    const vcl::TRect news = t.news->BoundsRect();
    Drag(t.news, t.news, QPoint(40, 10), QPoint(60, -50));
    EXPECT_EQ(t.f.host->Selection(), t.news);
    EXPECT_EQ(t.news->BoundsRect(), news);

    const vcl::TRect bar = t.bar->BoundsRect();
    Drag(t.bar, t.bar, QPoint(0, 0), QPoint(100, 40));
    EXPECT_EQ(t.f.host->Selection(), t.bar);
    EXPECT_EQ(t.bar->BoundsRect(), bar);
}

// A control placed at the far ends of the coordinate range is dragged to those ends, not
// wrapped round them, and keeps its size.
TEST(DesignMode, ADragStopsAtTheEndsOfTheCoordinateRange) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    bar->SetAlign(vcl::alNone);
    constexpr int high = std::numeric_limits<int>::max(), low = std::numeric_limits<int>::min();
    bar->SetBounds(high - 10, low + 10, 100, 200);
    f.form->Show();
    vcl::Application->ProcessMessages();
    Drag(bar, bar, QPoint(5, 5), QPoint(105, -95));
    EXPECT_EQ(f.host->Selection(), bar);
    EXPECT_EQ(bar->Left(), high);
    EXPECT_EQ(bar->Top(), low);
    EXPECT_EQ(bar->Width(), 100);
    EXPECT_EQ(bar->Height(), 200);
}

TEST(DesignMode, PressOnTheFormSelectsIt) {
    ShownDesign t;
    QTest::mouseClick(t.f.form, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_EQ(t.f.host->Selection(), t.f.form);
}

// The arrows get the mouse in design mode and scroll the group. A group makes its arrows
// without an owner, so they are not designed themselves and the layer hands them the mouse
// at once; marked as designed, they claim it through the designer's hit test.
TEST(DesignMode, TheScrollArrowsStillScroll) {
    for (bool arrowsDesigned : {false, true}) {
        SCOPED_TRACE(arrowsDesigned ? "arrows designed" : "arrows not designed");
        ShownDesign t;
        ombrel::TOmbrelScroll* down = t.mail->ScrollDownArrow();
        ombrel::TOmbrelScroll* up = t.mail->ScrollUpArrow();
        down->SetDesigning(arrowsDesigned);
        up->SetDesigning(arrowsDesigned);
        ASSERT_TRUE(down->isVisible());
        QTest::mouseClick(down, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        EXPECT_EQ(t.mail->TopIndex(), 1);
        EXPECT_EQ(t.f.host->Selection(), nullptr);
        ASSERT_TRUE(up->isVisible());
        QTest::mouseClick(up, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        EXPECT_EQ(t.mail->TopIndex(), 0);
    }
}

}  // namespace
}  // namespace design_tests

// What a screen reader reads through Qt's accessibility interfaces: the tree with its roles,
// names and descriptions, the states, the actions and the notices.

#include "AccessFixture.h"

#include <QAccessible>
#include <ostream>

#include "ombrel/control/OmbrelAccessible.h"

namespace access_test {
namespace {

// Qt caches one interface for each object, so asking again gives the same pointer and the tests
// can compare parts by address.
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
// A group's children are its header at 0, then its buttons, then the two scroll arrows.
QAccessibleInterface* HeaderOf(ombrel::TOmbrelGroup* group) { return Of(group)->child(0); }

// Every child names its parent, and the parent knows its index.
void ExpectNavigable(QAccessibleInterface* iface, int depth = 0) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // ASSERT returns from this call alone: a null child ends the walk at this level, and the
        // levels above go on with their next child.
        ASSERT_TRUE(child) << iface->text(QAccessible::Name).toStdString() << " child " << i;
        EXPECT_EQ(child->parent(), iface) << child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(iface->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
        ExpectNavigable(child, depth + 1);
    }
}

TEST(Tree, RolesAndNamesFromCaptions) {
    Window w;
    w.mail->SetHint("Your messages");
    w.Button("Inbox")->SetHint("What came in");
    QAccessibleInterface* bar = Of(w.bar);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    ASSERT_EQ(bar->childCount(), 3);
    // Above the bar the tree goes on into the interface of the plain QWidget that holds it.
    EXPECT_EQ(bar->parent()->object(), w.window.get());

    QAccessibleInterface* mail = bar->child(0);
    EXPECT_EQ(mail->role(), QAccessible::Grouping);
    EXPECT_EQ(mail->text(QAccessible::Name), "Mail");
    // Header, six buttons and two arrows make nine. Buttons out of view are counted too, though
    // only three of the six show at all.
    ASSERT_EQ(mail->childCount(), 1 + 6 + 2);

    QAccessibleInterface* header = mail->child(0);
    EXPECT_EQ(header->role(), QAccessible::PageTab);
    EXPECT_EQ(header->text(QAccessible::Name), "Mail");
    // The hint is set on the group but read from its header as the description.
    EXPECT_EQ(header->text(QAccessible::Description), "Your messages");

    QAccessibleInterface* inbox = mail->child(1);
    EXPECT_EQ(inbox->role(), QAccessible::PushButton);
    EXPECT_EQ(inbox->object(), w.Button("Inbox"));
    EXPECT_EQ(inbox->text(QAccessible::Name), "Inbox");
    EXPECT_EQ(inbox->text(QAccessible::Description), "What came in");
    // The header takes index 0, so the buttons sit at 1 to 6 and the sixth, Junk, is at 6.
    EXPECT_EQ(mail->child(6)->text(QAccessible::Name), "Junk");

    // The arrows come after the buttons, at 1 + 6 = 7 and at 8. They keep these places while
    // hidden, as the up arrow is here.
    EXPECT_EQ(mail->child(7)->role(), QAccessible::PushButton);
    EXPECT_EQ(mail->child(7)->text(QAccessible::Name), "Scroll up");
    EXPECT_EQ(mail->child(8)->text(QAccessible::Name), "Scroll down");
    ExpectNavigable(bar);
}

TEST(Tree, CaptionsAreReadAsWrittenAndApplicationNamesWin) {
    Window w;
    w.mail->SetCaption("Mail & News");
    // The ampersand is part of the name; it is neither dropped nor read as a mnemonic mark.
    EXPECT_EQ(HeaderOf(w.mail)->text(QAccessible::Name), "Mail & News");
    // This is QWidget's own property; once an application sets it, it takes precedence over the
    // caption.
    w.Button("Inbox")->setAccessibleName("Incoming mail");
    EXPECT_EQ(Of(w.Button("Inbox"))->text(QAccessible::Name), "Incoming mail");
}

TEST(Tree, OtherWidgetsKeepQtsOwnInterfaces) {
    Window w;
    // The line edit and the push button share the window with the bar, yet must still answer with
    // the roles Qt gives them.
    EXPECT_EQ(Of(w.edit)->role(), QAccessible::EditableText);
    EXPECT_EQ(Of(w.push)->role(), QAccessible::Button);
}

TEST(Tree, GeometryMatchesWhatIsDrawn) {
    Window w;
    QAccessibleInterface* header = HeaderOf(w.calendar);
    // The header is the top 20 pixels of its group over the full width, in screen coordinates.
    EXPECT_EQ(header->rect(), QRect(w.calendar->mapToGlobal(QPoint(0, 0)), QSize(w.calendar->width(), 20)));
    const QPoint middle = header->rect().center();
    // childAt takes a screen point and goes down one level at a time: the bar answers with the
    // group, and the group with its header.
    EXPECT_EQ(Of(w.bar)->childAt(middle.x(), middle.y()), Of(w.calendar));
    EXPECT_EQ(Of(w.calendar)->childAt(middle.x(), middle.y()), header);
    ombrel::TOmbrelButton* outbox = w.Button("Outbox");
    // Outbox is one of the two buttons that show whole, so a point 10 pixels inside its corner is
    // on screen.
    const QPoint onOutbox = outbox->mapToGlobal(QPoint(10, 10));
    EXPECT_EQ(Of(w.mail)->childAt(onOutbox.x(), onOutbox.y()), Of(outbox));
    EXPECT_EQ(Of(outbox)->rect(), QRect(outbox->mapToGlobal(QPoint(0, 0)), outbox->size()));
}

TEST(Tree, AGroupThatLeavesLeavesTheTree) {
    Window w;
    // Without a parent the group is no longer a child of the bar, so Tasks moves up from index 2
    // to 1.
    w.calendar->SetParent(nullptr);
    EXPECT_EQ(Of(w.bar)->childCount(), 2);
    EXPECT_EQ(Of(w.bar)->child(1), Of(w.tasks));
    // The group leaves the tree first and is deleted afterwards; the second step must leave the
    // remaining parents and indexes consistent.
    delete w.calendar;
    ExpectNavigable(Of(w.bar));
}

// States, by what is asked of which part.
struct StateCase {
    // Also becomes part of the test's name, where gtest takes only letters, digits and
    // underscores.
    const char* Name;
    // Runs on a new Window and before Settle, so its changes are delivered and painted by the time
    // the state is read.
    std::function<void(Window&)> Arrange;
    // A function rather than a pointer, because the part exists only once the running test has
    // made its Window.
    std::function<QAccessibleInterface*(Window&)> Part;
    std::function<bool(const QAccessible::State&)> Holds;
};
// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.Name; }

class States : public ::testing::TestWithParam<StateCase> {};

TEST_P(States, Hold) {
    Window w;
    GetParam().Arrange(w);
    w.Settle();
    EXPECT_TRUE(GetParam().Holds(GetParam().Part(w)->state()));
}

// For cases that read the window just as it opens: Mail expanded, nothing scrolled and the focus
// in the line edit.
const auto Nothing = [](Window&) {};
INSTANTIATE_TEST_SUITE_P(
    Parts, States,
    ::testing::Values(
        StateCase{"ExpandedHeaderIsSelectedAndExpanded", Nothing, [](Window& w) { return HeaderOf(w.mail); },
                  [](const auto& s) { return s.selected && s.expanded && !s.collapsed && s.focusable && !s.focused; }},
        StateCase{"CollapsedHeaderIsCollapsed", Nothing, [](Window& w) { return HeaderOf(w.calendar); },
                  [](const auto& s) { return !s.selected && !s.expanded && s.collapsed && s.expandable; }},
        StateCase{"ButtonsOfACollapsedGroupAreInvisible", Nothing, [](Window& w) { return Of(w.Button("Today")); },
                  [](const auto& s) { return s.invisible && !s.focusable; }},
        StateCase{"AWholeButtonOfTheExpandedGroupShows", Nothing, [](Window& w) { return Of(w.Button("Outbox")); },
                  [](const auto& s) { return !s.invisible && !s.offscreen && s.focusable; }},
        StateCase{"AButtonCutByTheGroupsEndIsPartlyOffscreen", Nothing, [](Window& w) { return Of(w.Button("Drafts")); },
                  [](const auto& s) { return !s.invisible && s.offscreen; }},
        StateCase{"AButtonBelowTheEndIsInvisible", Nothing, [](Window& w) { return Of(w.Button("Sent")); },
                  [](const auto& s) { return s.invisible; }},
        StateCase{"AButtonScrolledAboveIsInvisible", [](Window& w) { w.mail->ScrollDown(); },
                  [](Window& w) { return Of(w.Button("Inbox")); }, [](const auto& s) { return s.invisible; }},
        StateCase{"ADisabledButtonIsDisabled", [](Window& w) { w.Button("Inbox")->SetEnabled(false); },
                  [](Window& w) { return Of(w.Button("Inbox")); }, [](const auto& s) { return s.disabled && !s.focusable; }},
        StateCase{"APressedButtonIsPressed",
                  [](Window& w) {
                      // Perform hands the messages to the button itself. No button-up follows, so
                      // the press is still held when the state is read.
                      ombrel::TOmbrelButton* inbox = w.Button("Inbox");
                      inbox->Perform(vcl::WM_MOUSEMOVE, 0, vcl::PackPoint(47, 20));  // into the hot zone
                      inbox->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(47, 20));
                  },
                  [](Window& w) { return Of(w.Button("Inbox")); }, [](const auto& s) { return s.pressed; }},
        StateCase{"APressedArrowIsPressed",
                  [](Window& w) { w.mail->ScrollDownArrow()->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8)); },
                  [](Window& w) { return Of(w.mail)->child(8); }, [](const auto& s) { return s.pressed; }},
        StateCase{"TheFocusItemIsFocused", [](Window& w) { w.Key(Qt::Key_Tab); w.Key(Qt::Key_Down); },
                  [](Window& w) { return Of(w.Button("Inbox")); }, [](const auto& s) { return s.focused && s.focusable; }},
        StateCase{"AHeaderLeftByTheItemIsNotFocused", [](Window& w) { w.Key(Qt::Key_Tab); w.Key(Qt::Key_Down); },
                  [](Window& w) { return HeaderOf(w.mail); }, [](const auto& s) { return !s.focused; }},
        StateCase{"AHiddenArrowIsInvisible", Nothing, [](Window& w) { return Of(w.mail)->child(7); },
                  [](const auto& s) { return s.invisible; }},
        StateCase{"TheDownArrowOfAnOverflowingGroupShows", Nothing, [](Window& w) { return Of(w.mail)->child(8); },
                  [](const auto& s) { return !s.invisible; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Focus, TheBarReportsTheFocusItemAsItsFocusedChild) {
    Window w;
    // The window opens with the focus in the line edit, so the bar has no focused child yet.
    EXPECT_EQ(Of(w.bar)->focusChild(), nullptr);
    w.Key(Qt::Key_Tab);
    // Qt's focus is on the bar widget and stays there while the item moves. A reader learns which
    // part is meant only from focusChild.
    EXPECT_EQ(Of(w.bar)->focusChild(), HeaderOf(w.mail));
    w.Key(Qt::Key_Down);
    EXPECT_EQ(Of(w.bar)->focusChild(), Of(w.Button("Inbox")));
}

// Actions: the press of each part does what its keyboard activation or its click does.
TEST(Actions, PressOnAHeaderExpandsItsGroup) {
    Window w;
    auto* actions = HeaderOf(w.calendar)->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Lets anything the action has queued run before the group is looked at.
    QApplication::processEvents();
    EXPECT_EQ(w.bar->ActiveGroup(), w.calendar);
    EXPECT_TRUE(HeaderOf(w.calendar)->state().expanded);
    // Today was invisible while Calendar was collapsed, so this shows that the buttons' states
    // follow the switch.
    EXPECT_FALSE(Of(w.Button("Today"))->state().invisible);
}

TEST(Actions, PressOnAButtonClicksItOnce) {
    Window w;
    Of(w.Button("Outbox"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click comes from the event queue and not from within doAction; without this line the
    // list would still be empty.
    QApplication::processEvents();
    // Comparing the whole list catches a second click as well as a missing one.
    EXPECT_EQ(w.clicks, std::vector<std::string>{"Outbox"});
    EXPECT_EQ(QApplication::focusWidget(), w.edit) << "a press is no focus move";
}

TEST(Actions, ADisabledButtonOffersNoPress) {
    Window w;
    w.Button("Outbox")->SetEnabled(false);
    QAccessibleActionInterface* actions = Of(w.Button("Outbox"))->actionInterface();
    EXPECT_TRUE(actions->actionNames().isEmpty());
    // A client can call doAction without asking for the names, so an empty list is not enough: the
    // action itself must do nothing too.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_TRUE(w.clicks.empty());
}

TEST(Actions, PressOnTheArrowsScrolls) {
    Window w;
    // Child 8 is the down arrow and child 7 the up arrow. The up arrow is pressed second because
    // it is hidden while TopIndex is 0.
    Of(w.mail)->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(w.mail->TopIndex(), 1);
    Of(w.mail)->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(w.mail->TopIndex(), 0);
}

TEST(Actions, SetFocusMovesTheFocusItemThere) {
    Window w;
    // No events are processed before the checks: unlike a press, the focus move is complete when
    // doAction returns.
    Of(w.Button("Drafts"))->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    EXPECT_EQ(w.FocusName(), "Drafts");
    // Drafts is the third button and only two show whole, so one slot of scrolling brings it in.
    EXPECT_EQ(w.mail->TopIndex(), 1) << "scrolled into view";
}

TEST(Actions, APressThatOutlivesItsButtonDoesNothing) {
    Window w;
    Of(w.Button("Outbox"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is still waiting in the queue here. When its turn comes it must find that the
    // button is gone rather than click a deleted object.
    delete w.Button("Outbox");
    QApplication::processEvents();
    EXPECT_TRUE(w.clicks.empty());
}

// Notices, as the platform's bridge would receive them.
struct Notice {
    QAccessible::Event Type;
    // Used only for comparing addresses with Of and HeaderOf, never followed.
    QAccessibleInterface* Part;
    // Marks the state bits that changed, not their new values. It stays all clear for notices
    // other than StateChanged.
    QAccessible::State Changed;
};

class Notices : public ::testing::Test {
protected:
    // The members are built before this body runs, so the window is already shown, focused and
    // settled. Notices from its opening are not recorded.
    Notices() {
        ombrel::SetAccessibilityListener([this](QAccessibleEvent* e) {
            QAccessible::State changed;
            // Only a StateChanged event is a QAccessibleStateChangeEvent, so the type is tested
            // before the cast.
            if (e->type() == QAccessible::StateChanged) changed = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
            notices.push_back({e->type(), e->accessibleInterface(), changed});
        });
    }
    // Must come before the members go: notices is destroyed before w, and a notice sent while the
    // window is torn down would be pushed into a dead vector.
    ~Notices() override { ombrel::SetAccessibilityListener(nullptr); }

    int Count(QAccessible::Event type, QAccessibleInterface* part) const {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                              [&](const Notice& n) { return n.Type == type && n.Part == part; }));
    }
    // Returns the first match or null. The pointer holds only until the next notice, since
    // push_back may move the vector's contents.
    const Notice* Find(QAccessible::Event type, QAccessibleInterface* part) const {
        for (const Notice& n : notices)
            if (n.Type == type && n.Part == part) return &n;
        return nullptr;
    }

    Window w;
    std::vector<Notice> notices;
};

TEST_F(Notices, FocusMovesAreAnnouncedForTheItem) {
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(Count(QAccessible::Focus, HeaderOf(w.mail)), 1) << "once the bar has focus";
    w.Key(Qt::Key_Down);
    EXPECT_EQ(Count(QAccessible::Focus, Of(w.Button("Inbox"))), 1);
}

TEST_F(Notices, ExpandingChangesTheStatesOfBothGroups) {
    w.bar->SetActive(w.calendar);
    for (auto* group : {w.mail, w.calendar}) {
        const Notice* header = Find(QAccessible::StateChanged, HeaderOf(group));
        ASSERT_TRUE(header) << group->Caption();
        // The bits say what changed, so one check fits both groups: Mail goes from expanded to
        // collapsed while Calendar goes the other way, and both flip the same three.
        EXPECT_TRUE(header->Changed.expanded && header->Changed.collapsed && header->Changed.selected);
        EXPECT_TRUE(Find(QAccessible::StateChanged, Of(group)));
        EXPECT_TRUE(Find(QAccessible::StateChanged, Of(group->GetButton(0)))) << "its buttons show or hide";
    }
    // Tasks is collapsed before and after the switch, so its header has nothing to report.
    EXPECT_FALSE(Find(QAccessible::StateChanged, HeaderOf(w.tasks)));
}

TEST_F(Notices, CaptionChangesRenameGroupHeaderAndButton) {
    w.calendar->SetCaption("Dates");
    w.Button("Inbox")->SetCaption("Received");
    // Group and header both take their name from the one caption, so a single SetCaption sends one
    // notice for each.
    EXPECT_EQ(Count(QAccessible::NameChanged, Of(w.calendar)), 1);
    EXPECT_EQ(Count(QAccessible::NameChanged, HeaderOf(w.calendar)), 1);
    // Button searches by caption, so the button must now be looked up under its new name.
    EXPECT_EQ(Count(QAccessible::NameChanged, Of(w.Button("Received"))), 1);
    w.calendar->SetCaption("Dates");
    // The count is still the 1 from the first change; a second notice would make it 2.
    EXPECT_EQ(Count(QAccessible::NameChanged, Of(w.calendar)), 1) << "the same caption is no change";
}

TEST_F(Notices, APointerOnlySessionSendsNoFocusNotices) {
    QTest::mouseMove(w.Button("Inbox"), QPoint(47, 20));
    QTest::mouseClick(w.Button("Inbox"), Qt::LeftButton, {}, QPoint(47, 20));
    // Scrolling changes which buttons show, yet without keyboard use it is silent as well.
    w.mail->ScrollDown();
    QApplication::processEvents();
    // Asks for no notice of any kind, not just none about focus.
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace access_test

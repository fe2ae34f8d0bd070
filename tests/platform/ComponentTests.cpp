// Ownership, destruction notices, free notification, guards and component names.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "Probes.h"
#include "ombrel/platform/widgets/Form.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Counts lines equal to the whole text, for tests that care how often something was written but
// not where it stands among the other lines.
int Occurrences(const Journal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

TEST(Ownership, OwnerFreesWhatItOwnsInOrderOfListing) {
    Journal journal;
    auto* owner = new TRecorder(nullptr, &journal, "Owner");
    auto* a = new TRecorder(owner, &journal, "A");
    auto* b = new TProbe(owner, &journal, "B");
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), b);
    // With two components the valid indexes are 0 and 1, so 2 and -1 probe just past either end:
    // both answer nullptr instead of throwing.
    EXPECT_EQ(owner->Components(2), nullptr);
    EXPECT_EQ(owner->Components(-1), nullptr);
    EXPECT_EQ(a->Owner(), owner);
    journal.clear();

    // B leaves while A is still listed, so A hears of it. When A's turn comes no sibling is left,
    // which is why no line reports A's removal.
    delete owner;
    // The last owned goes first; the remaining one hears of it, the dying owner does not.
    EXPECT_EQ(journal, (Journal{"Owner destructor", "A remove B(TProbe)", "B destructor", "A destructor"}));
}

// The doomed component sits between two siblings, so the announcement has to reach both those
// listed before it and those listed after it.
TEST(Ownership, DestroyedComponentIsAnnouncedWhileWhole) {
    Journal journal;
    auto* owner = new TRecorder(nullptr, &journal, "Owner");
    new TRecorder(owner, &journal, "First");
    auto* doomed = new TOtherProbe(owner, &journal, "Doomed");
    new TProbe(owner, &journal, "Last");
    journal.clear();

    delete doomed;
    // The owner is told first, then the siblings in list order. The class name still reads
    // TOtherProbe because the notices go out before any destructor of the object has run.
    EXPECT_EQ(journal, (Journal{"Owner remove Doomed(TOtherProbe)", "First remove Doomed(TOtherProbe)",
                                "Last remove Doomed(TOtherProbe)", "Doomed destructor"}));
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("Doomed"), nullptr);
    delete owner;
}

// The listeners belong to another owner than the watched component, so neither ownership nor being
// a sibling can bring them the notice: FreeNotification is the one link.
TEST(Ownership, FreeNotificationReachesAListenerOfAnotherOwner) {
    Journal journal;
    // Forms and the watched probe get no journal, which leaves the listener and the quitter as the
    // sole writers and lets the whole journal be compared.
    auto* formA = new TRecorder(nullptr, nullptr, "FormA");
    auto* formB = new TRecorder(nullptr, nullptr, "FormB");
    auto* images = new TProbe(formA, nullptr, "Images");
    auto* listener = new TRecorder(formB, &journal, "Listener");
    auto* quitter = new TRecorder(formB, &journal, "Quitter");
    listener->FreeNotification(images);
    quitter->FreeNotification(images);
    quitter->RemoveFreeNotification(images);

    delete images;
    EXPECT_EQ(journal, (Journal{"Listener remove Images(TProbe)"}));
    delete formA;
    delete formB;
}

TEST(Ownership, ListenerDestroyedFirstIsNotCalledLater) {
    Journal journal;
    auto* watched = new TRecorder(nullptr, &journal, "Watched");
    auto* listener = new TRecorder(nullptr, &journal, "Listener");
    listener->FreeNotification(watched);
    delete listener;  // the watched one is told as well: the link runs both ways
    // Drops what the listener's own destruction wrote, so that any call made to it afterwards
    // would show up as an extra line.
    journal.clear();
    delete watched;   // must not call the freed listener
    EXPECT_EQ(journal, (Journal{"Watched destructor"}));
}

// A component whose own destructor looks at a guard of itself.
class TSelfWatcher : public TComponent {
public:
    using TComponent::TComponent;
    // Members are destroyed after the destructor's body, so Guard can still be read here. The
    // result goes to a static because the object is gone by the time the test looks.
    ~TSelfWatcher() override { SeenInDestructor = Guard.Get(); }
    TGuard<TSelfWatcher> Guard;
    // Shared by all instances, so a test has to set it before the deletion it wants to observe.
    static inline TComponent* SeenInDestructor = nullptr;
};

// Three moments are compared: a guard taken before the deletion, one made inside the notification,
// and one read in the component's own destructor. The first two must still give the component, the
// last must give nullptr.
TEST(Guard, EmptiesAfterTheNotificationsAndBeforeTheDestructors) {
    auto* owner = new TRecorder(nullptr, nullptr, "Owner");
    auto* doomed = new TSelfWatcher(owner);
    doomed->Guard = TGuard<TSelfWatcher>(doomed);
    const TGuard<TSelfWatcher> earlier(doomed);
    TComponent* seenByEarlier = nullptr;
    TComponent* seenByNew = nullptr;
    // Runs inside the delete below. It captures locals by reference, so the owner must not outlive
    // them with this hook still set.
    owner->OnRemove = [&](TComponent* component) {
        seenByEarlier = earlier.Get();
        seenByNew = TGuard<TComponent>(component).Get();
    };
    // Starts as a non-null value, so that finding nullptr afterwards proves the destructor ran and
    // saw an empty guard, and not that nothing was written.
    TSelfWatcher::SeenInDestructor = doomed;

    delete doomed;
    EXPECT_EQ(seenByEarlier, doomed) << "a guard must still hold during the notifications";
    EXPECT_EQ(seenByNew, doomed) << "a guard made during the notifications must hold too";
    EXPECT_EQ(TSelfWatcher::SeenInDestructor, nullptr) << "the guard must be empty in the destructors";
    EXPECT_FALSE(earlier);
    EXPECT_EQ(TGuard<TComponent>(nullptr).Get(), nullptr);

    // Also for a component that nobody guarded before its destruction began.
    auto* fresh = new TRecorder(owner, nullptr, "Fresh");
    bool heldWhileTold = false;
    // Replaces the earlier hook. The guard made here is the first one this component ever has, so
    // guarding must also work when it starts in the middle of a destruction.
    owner->OnRemove = [&](TComponent* component) { heldWhileTold = TGuard<TComponent>(component).Get() == component; };
    delete fresh;
    EXPECT_TRUE(heldWhileTold);
    delete owner;
}

TEST(Ownership, ListenerMayDestroyASiblingWhileBeingTold) {
    Journal journal;
    auto* owner = new TRecorder(nullptr, &journal, "Owner");
    auto* first = new TRecorder(owner, &journal, "First");
    auto* killer = new TRecorder(owner, &journal, "Killer");
    auto* victim = new TRecorder(owner, &journal, "Victim");
    // Deleting the victim announces its removal too, which calls this hook again with the victim
    // as argument. The comparison with first keeps that nested call from deleting it twice.
    killer->OnRemove = [&](TComponent* component) {
        if (component == first) delete victim;
    };
    journal.clear();

    // The killer is listed before the victim, so the victim is freed while the announcement still
    // has it ahead. The walk must cope with a list that shrinks under it.
    delete first;
    EXPECT_EQ(Occurrences(journal, "Victim destructor"), 1);
    EXPECT_EQ(Occurrences(journal, "Victim remove First(TRecorder)"), 0) << "the victim was gone before its turn";
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), killer);
    delete owner;
}

// None of these controls has an owner, so parenthood alone decides what is freed.
TEST(Ownership, WindowedControlFreesItsChildrenWithoutNotifyingItself) {
    Journal journal;
    auto* parent = new TProbe(nullptr, &journal, "Parent");
    auto* child = new TProbe(nullptr, &journal, "Child");
    auto* last = new TProbe(nullptr, &journal, "Last");
    auto* grandchild = new TProbe(nullptr, &journal, "Grandchild");
    child->SetParent(parent);
    last->SetParent(parent);
    grandchild->SetParent(child);
    journal.clear();

    // Children go last first, each with its own subtree: Last, then Child, whose destruction in
    // turn frees Grandchild. No remove line may appear, since the dying parent is not told of its
    // children.
    delete parent;
    EXPECT_EQ(journal, (Journal{"Parent destructor", "Last destructor", "Child destructor", "Grandchild destructor"}));
}

// Group has two ties, owned by the form but parented by Bar, so two objects could each try to free
// it.
TEST(Ownership, ChildOwnedByTheFormIsFreedOnceWithItsContainer) {
    Journal journal;
    auto* form = new TForm(nullptr);
    auto* bar = new TProbe(form, &journal, "Bar");
    auto* group = new TProbe(form, &journal, "Group");
    bar->SetParent(form);
    group->SetParent(bar);
    journal.clear();

    delete bar;  // frees the group it parents, which its owner then no longer lists
    // Group hears of Bar as a sibling while both are whole, and then goes with Bar as its child.
    // The form keeps no journal, so it adds no line here.
    EXPECT_EQ(journal, (Journal{"Group remove Bar(TProbe)", "Bar destructor", "Group destructor"}));
    // Group must be off the form's list by now, or deleting the form would free it a second time.
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->ControlCount(), 0);
    delete form;
}

// ---- Qt deleting the widget -------------------------------------------------------------

struct QtDeletionCase {
    // Also becomes the last part of the test's name, where GoogleTest takes only letters, digits
    // and underscores and wants each name once.
    const char* name;
    // Puts `probe` under a plain Qt widget the way the case says, and returns the widget
    // whose deletion must take the probe with it.
    std::function<QWidget*(TProbe* probe)> place;
    // When set, the host outlives the probe and the test deletes it at the end.
    bool deferred = false;  // the probe itself is deleted through deleteLater
};

void PrintTo(const QtDeletionCase& c, std::ostream* os) { *os << c.name; }

class QtDeletion : public ::testing::TestWithParam<QtDeletionCase> {};

// Every way of deletion must give the same journal: the probe is announced while whole, and its
// child control goes with it and is announced in turn.
TEST_P(QtDeletion, ControlIsAnnouncedOnceAndFreedOnce) {
    Journal journal;
    auto* owner = new TRecorder(nullptr, &journal, "Owner");
    auto* probe = new TProbe(owner, &journal, "Probe");
    auto* inner = new TProbe(owner, &journal, "Inner");
    inner->SetParent(probe);
    QWidget* host = GetParam().place(probe);
    journal.clear();

    if (GetParam().deferred) {
        probe->deleteLater();
        // deleteLater merely queues the deletion, and the checks below run before control returns
        // to any event loop. Sending the posted events of this type carries it out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        delete host;
    }
    EXPECT_EQ(journal, (Journal{"Owner remove Probe(TProbe)", "Inner remove Probe(TProbe)", "Probe destructor",
                                "Owner remove Inner(TProbe)", "Inner destructor"}));
    EXPECT_EQ(owner->ComponentCount(), 0);
    delete owner;  // must not free the probe again
    // In the other cases the host was what the test deleted, so it is already gone.
    if (GetParam().deferred) delete host;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, QtDeletion,
    ::testing::Values(
        QtDeletionCase{"PlainParent",
                       [](TProbe* probe) {
                           auto* host = new QWidget;
                           // This is Qt's setParent, not the SetParent used for the inner probe:
                           // the widget tree changes without a windowed control as parent.
                           probe->setParent(host);
                           return host;
                       }},
        QtDeletionCase{"Layout",
                       [](TProbe* probe) {
                           auto* host = new QWidget;
                           auto* layout = new QVBoxLayout(host);
                           // The layout is installed on the host, so adding the probe makes the
                           // host its Qt parent, with no explicit setParent.
                           layout->addWidget(probe);
                           return host;
                       }},
        QtDeletionCase{"Grandparent",
                       [](TProbe* probe) {
                           auto* host = new QWidget;
                           // A plain widget in between, so the deletion reaches the probe through
                           // Qt's own recursion over children.
                           auto* middle = new QWidget(host);
                           probe->setParent(middle);
                           return host;
                       }},
        QtDeletionCase{"DeleteLater",
                       [](TProbe* probe) {
                           auto* host = new QWidget;
                           probe->setParent(host);
                           return host;
                       },
                       true}),
    [](const ::testing::TestParamInfo<QtDeletionCase>& info) { return std::string(info.param.name); });

TEST(Ownership, FormOnTheStackFreesEverythingOnce) {
    // Declared outside the block so that it outlives the form, whose destruction writes to it at
    // the closing brace.
    Journal journal;
    {
        TForm form(nullptr);
        auto* bar = new TProbe(&form, &journal, "Bar");
        auto* group = new TProbe(&form, &journal, "Group");
        new TRecorder(&form, &journal, "Images");
        auto* plain = new QWidget(&form);
        auto* hosted = new TProbe(&form, &journal, "Hosted");
        // Hosted is owned by the form but is a Qt child of a plain widget inside it, so the
        // owner's list and Qt's child deletion could both reach it.
        hosted->setParent(plain);
        // The opposite case: no owner lists this one, so it must be freed through its parent.
        auto* unowned = new TProbe(nullptr, &journal, "Unowned");
        bar->SetParent(&form);
        group->SetParent(bar);
        unowned->SetParent(&form);
        journal.clear();
    }
    // Counts instead of an exact journal, because what matters is that each is freed once,
    // whichever of its ties gets to it first.
    for (const char* name : {"Bar", "Group", "Images", "Hosted", "Unowned"})
        EXPECT_EQ(Occurrences(journal, std::string(name) + " destructor"), 1) << name;
}

TEST(Ownership, ContainerOnTheStackIsAnnouncedBeforeItsChildrenGo) {
    Journal journal;
    auto* owner = new TRecorder(nullptr, &journal, "Owner");
    auto* form = new TProbe(nullptr, &journal, "Form");
    {
        // Destroyed by leaving the block, not by delete, although an owner and a parent both list
        // it. It has to withdraw from both.
        TProbe container(owner, &journal, "Container");
        container.SetParent(form);
        auto* child = new TProbe(owner, &journal, "Child");
        child->SetParent(&container);
        journal.clear();
    }
    // Its own class's destructor has run by then: receivers see a windowed control.
    EXPECT_EQ(journal, (Journal{"Container destructor", "Form control- Container(TWinControl) unlisted",
                                "Owner remove Container(TWinControl)", "Child remove Container(TWinControl)",
                                "Owner remove Child(TProbe)", "Child destructor"}));
    // A container left in either list would be deleted again below, and it never came from the
    // heap.
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(owner->ComponentCount(), 0);
    delete form;
    delete owner;
}

TEST(Ownership, MovingToAnotherOwnerKeepsTheComponent) {
    Journal journal;
    auto* first = new TRecorder(nullptr, &journal, "First");
    auto* second = new TRecorder(nullptr, &journal, "Second");
    auto* moved = new TRecorder(first, &journal, "Moved");
    journal.clear();
    second->InsertComponent(moved);
    // A move is reported to the new owner as an insertion; the old owner writes no remove line,
    // since nothing is being destroyed.
    EXPECT_EQ(journal, (Journal{"Second insert Moved(TRecorder)"}));
    EXPECT_EQ(moved->Owner(), second);
    EXPECT_EQ(first->ComponentCount(), 0);
    // Deleting the old owner first shows that it has let go: Moved survives this and is freed
    // once, with the second owner.
    delete first;
    EXPECT_EQ(Occurrences(journal, "Moved destructor"), 0);
    delete second;
    EXPECT_EQ(Occurrences(journal, "Moved destructor"), 1);
}

// ---- Names ------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::string value;
    bool valid;
};

// Prints the value beside the case name, as a failure often turns on a single character of it.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name << " '" << c.value << "'"; }

class ComponentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ComponentName, IsAcceptedOnlyWhenAnIdentifier) {
    // Starts from a valid name, so a refused one can be shown to leave the old name in place.
    TRecorder component(nullptr, nullptr, "Before");
    if (GetParam().valid) {
        EXPECT_NO_THROW(component.SetName(GetParam().value));
        EXPECT_EQ(component.Name(), GetParam().value);
    } else {
        EXPECT_THROW(component.SetName(GetParam().value), EComponentError);
        EXPECT_EQ(component.Name(), "Before");
    }
}

// The empty name counts as valid, meaning a component without a name. The accented letter is given
// as its UTF-8 bytes and refused, as names are limited to ASCII.
INSTANTIATE_TEST_SUITE_P(Platform, ComponentName,
                         ::testing::Values(NameCase{"Letters", "Button", true}, NameCase{"Digits", "Group12", true},
                                           NameCase{"Underscore", "_tmp_1", true}, NameCase{"Empty", "", true},
                                           NameCase{"LeadingDigit", "1Group", false},
                                           NameCase{"Space", "My Group", false}, NameCase{"Dash", "a-b", false},
                                           NameCase{"Dot", "Form.Bar", false},
                                           NameCase{"NonAscii", "Gr\xc3\xbcppe", false},
                                           NameCase{"Quote", "a'b", false}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ComponentNames, AreUniqueAmongAnOwnersComponentsWithoutRegardToCase) {
    TRecorder owner(nullptr, nullptr, "Owner");
    TRecorder other(nullptr, nullptr, "Other");
    auto* first = new TRecorder(&owner, nullptr, "Group1");
    auto* second = new TRecorder(&owner, nullptr, "Group2");
    EXPECT_THROW(second->SetName("GROUP1"), EComponentError);
    EXPECT_EQ(second->Name(), "Group2");
    // The check for a taken name must leave out the component itself, or group1 would clash with
    // its own Group1.
    EXPECT_NO_THROW(first->SetName("group1")) << "a component may change the case of its own name";
    EXPECT_EQ(owner.FindComponent("GROUP1"), first);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_NO_THROW(new TRecorder(&other, nullptr, "Group2")) << "another owner's names do not clash";

    // An owner refuses a component whose name it already has, and the component stays put.
    auto* named = new TRecorder(&other, nullptr, "Group1");
    // The clash is again one of case: this owner now lists group1 and the newcomer is called
    // Group1. The refusal must come before anything changes, so both owners still list two
    // components.
    EXPECT_THROW(owner.InsertComponent(named), EComponentError);
    EXPECT_EQ(named->Owner(), &other);
    EXPECT_EQ(other.ComponentCount(), 2);
    EXPECT_EQ(owner.ComponentCount(), 2);
}

TEST(ComponentNames, ControlNameIsMirroredIntoTheWidget) {
    TProbe probe(nullptr, nullptr);
    probe.SetName("Bar1");
    EXPECT_EQ(probe.objectName(), QString("Bar1"));
    // A refused name must not reach the widget either, so objectName keeps the last accepted one.
    EXPECT_THROW(probe.SetName("Bar 1"), EComponentError);
    EXPECT_EQ(probe.objectName(), QString("Bar1"));
}

}  // namespace
}  // namespace platform_tests

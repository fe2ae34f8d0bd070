// The designer host: how it names, owns, bounds and parents what it creates, its selection,
// its failures, and its installation on the form.

#include "design/DesignFixture.h"
#include "ombrel/platform/graphics/ImageList.h"

namespace design_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;
using vcl::TComponent;

// Passes -1 for all four bounds, which leaves each at the class default, and unless told otherwise
// asks for no parent, which puts a control on the form itself.
TComponent* Create(DesignedForm& f, vcl::TComponentClass cls, TComponent* parent = nullptr) {
    return f.host->CreateComponent(cls, parent, -1, -1, -1, -1);
}

// ---- Naming --------------------------------------------------------------------------------

TEST(HostNaming, ClassNameWithoutTAndTheLowestFreeNumberPerClass) {
    DesignedForm f;
    TComponent* bar = Create(f, ombrel::OmbrelClass(), f.form);
    TComponent* g1 = Create(f, ombrel::OmbrelGroupClass(), bar);
    TComponent* g2 = Create(f, ombrel::OmbrelGroupClass(), bar);
    // The button gets number 1 although a bar and two groups exist: each class counts on its own.
    // The list after it has no parent because it is not a control, but the form still owns it.
    TComponent* b1 = Create(f, ombrel::OmbrelButtonClass(), g1);
    TComponent* list = Create(f, vcl::ImageListClass());
    EXPECT_EQ(bar->Name(), "Ombrel1");
    EXPECT_EQ(g1->Name(), "OmbrelGroup1");
    EXPECT_EQ(g2->Name(), "OmbrelGroup2");
    EXPECT_EQ(b1->Name(), "OmbrelButton1");
    EXPECT_EQ(list->Name(), "ImageList1");
    EXPECT_EQ(list->Owner(), f.form);
}

TEST(HostNaming, NumbersFreedByDeletionAreGivenOutAgainLowestFirst) {
    DesignedForm f;
    TComponent* bar = Create(f, ombrel::OmbrelClass(), f.form);
    std::vector<TComponent*> groups;
    for (int i = 0; i < 4; ++i) groups.push_back(Create(f, ombrel::OmbrelGroupClass(), bar));
    // Deleting a component frees its name. With 3 and 1 gone, 2 and 4 remain in use, so the next
    // three groups fill 1, then 3, then go past 4 to 5.
    delete groups[2];  // OmbrelGroup3
    delete groups[0];  // OmbrelGroup1
    EXPECT_EQ(Create(f, ombrel::OmbrelGroupClass(), bar)->Name(), "OmbrelGroup1");
    EXPECT_EQ(Create(f, ombrel::OmbrelGroupClass(), bar)->Name(), "OmbrelGroup3");
    EXPECT_EQ(Create(f, ombrel::OmbrelGroupClass(), bar)->Name(), "OmbrelGroup5");
}

// Names compare without regard to case, as the form's components do.
TEST(HostNaming, SkipsNamesTakenInAnyCase) {
    DesignedForm f;
    auto* bar = f.DropBar();
    // Neither spelling equals the generated OmbrelGroup1 or OmbrelGroup2, so a case-sensitive
    // search would hand out 1. Both numbers must count as taken, which leaves 3.
    f.Group(bar, "ombrelgroup1");
    f.Group(bar, "OMBRELGROUP2");
    EXPECT_EQ(Create(f, ombrel::OmbrelGroupClass(), bar)->Name(), "OmbrelGroup3");
}

// ---- The parent rule -----------------------------------------------------------------------

enum class Asked { Nothing, Form, Bar, Group, Button, Arrow, ImageList, LooseGroup, LooseButton, OtherFormsBar };
enum class Gets { Form, Bar, Group, LooseGroup };

struct ParentCase {
    const char* Name;
    Asked Requested;
    Gets Container;
};
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.Name; }

// Rows differ in how far the search climbs. A button in a group stops at that group; a button with
// no parent has nowhere to climb and falls back to the form. A group with no parent is still taken
// as it stands.
const ParentCase ParentCases[] = {
    {"NoParentGivesTheForm", Asked::Nothing, Gets::Form},
    {"Form", Asked::Form, Gets::Form},
    {"BarAcceptsControls", Asked::Bar, Gets::Bar},
    {"GroupAcceptsControls", Asked::Group, Gets::Group},
    {"ButtonDoesNotSoItsGroup", Asked::Button, Gets::Group},
    {"ArrowIsNotTheFormsSoItsGroup", Asked::Arrow, Gets::Group},
    {"NotAControlGivesTheForm", Asked::ImageList, Gets::Form},
    {"GroupWithoutParentAccepts", Asked::LooseGroup, Gets::LooseGroup},
    {"ButtonWithoutParentGivesTheForm", Asked::LooseButton, Gets::Form},
    {"AnotherFormsControlGivesTheForm", Asked::OtherFormsBar, Gets::Form},
};

class ParentRuleTest : public ::testing::TestWithParam<ParentCase> {};

TEST_P(ParentRuleTest, NewControlGoesToTheNearestContainerThatAcceptsIt) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    TOmbrelGroup* group = f.Group(bar, "Mail");
    TOmbrelButton* button = f.Button(group, "Inbox");
    TOmbrelGroup* loose = f.Group(nullptr, "Loose");
    TOmbrelButton* looseButton = f.Button(nullptr, "Stray");
    auto* list = new vcl::TImageList(f.form);
    vcl::TForm other(nullptr);
    auto* otherBar = new TOmbrel(&other);
    otherBar->SetParent(&other);

    TComponent* requested = nullptr;
    switch (GetParam().Requested) {
        case Asked::Nothing: break;
        case Asked::Form: requested = f.form; break;
        case Asked::Bar: requested = bar; break;
        case Asked::Group: requested = group; break;
        case Asked::Button: requested = button; break;
        case Asked::Arrow: requested = group->ScrollDownArrow(); break;
        case Asked::ImageList: requested = list; break;
        case Asked::LooseGroup: requested = loose; break;
        case Asked::LooseButton: requested = looseButton; break;
        case Asked::OtherFormsBar: requested = otherBar; break;
    }
    vcl::TWinControl* expected = nullptr;
    switch (GetParam().Container) {
        case Gets::Form: expected = f.form; break;
        case Gets::Bar: expected = bar; break;
        case Gets::Group: expected = group; break;
        case Gets::LooseGroup: expected = loose; break;
    }

    // ContainerFor is asked first and creation must then agree with it. The owner is the form
    // whatever the parent, so a control put in the loose group is still the form's.
    EXPECT_EQ(f.host->ContainerFor(requested), expected);
    auto* made = static_cast<TOmbrelButton*>(Create(f, ombrel::OmbrelButtonClass(), requested));
    EXPECT_EQ(made->Parent(), expected);
    EXPECT_EQ(made->Owner(), f.form);
    // Holds in every row, and matters when the other form's bar was requested: nothing may be
    // added to a control of another form.
    EXPECT_EQ(otherBar->ControlCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Host, ParentRuleTest, ::testing::ValuesIn(ParentCases), CaseName<ParentCase>);

// ---- Bounds --------------------------------------------------------------------------------

TEST(HostBounds, MinusOneKeepsTheClassDefaultAndOtherValuesAreApplied) {
    DesignedForm f;
    auto* bar = static_cast<TOmbrel*>(f.host->CreateComponent(ombrel::OmbrelClass(), nullptr, -1, -1, -1, -1));
    EXPECT_EQ(bar->Width(), 100);  // the bar's own default; its height is the form's, as docked
    // Each of the four values is judged alone. Here left 10 and width 70 give the right edge 80,
    // while top and height stay 0. Rect takes edges, not sizes: the second button's top 20 and
    // height 50 give the bottom edge 70.
    auto* button = static_cast<TOmbrelButton*>(
        f.host->CreateComponent(ombrel::OmbrelButtonClass(), f.form, 10, -1, 70, -1));
    EXPECT_EQ(button->BoundsRect(), vcl::Rect(10, 0, 80, 0));
    auto* other = static_cast<TOmbrelButton*>(
        f.host->CreateComponent(ombrel::OmbrelButtonClass(), f.form, -1, 20, -1, 50));
    EXPECT_EQ(other->BoundsRect(), vcl::Rect(0, 20, 0, 70));
}

// The bounds are given before the control joins its container: a button asked for at the top
// of a group still joins at the end, where the group's layout puts it.
TEST(HostBounds, AreGivenBeforeJoiningSoTheContainersLayoutDecides) {
    DesignedForm f;
    auto* bar = f.DropBar();
    auto* group = f.Group(bar, "Mail");
    f.Button(group, "Inbox");
    f.Button(group, "Sent");
    // Asked for at the top and 10 by 10, yet it ends up third, 60 high (205 - 145) and as wide as
    // the group less one pixel on each side.
    TComponent* made = f.host->CreateComponent(ombrel::OmbrelButtonClass(), group, 0, 0, 10, 10);
    EXPECT_EQ(ButtonNames(*group), (std::vector<std::string>{"Inbox", "Sent", "OmbrelButton1"}));
    EXPECT_EQ(static_cast<TOmbrelButton*>(made)->BoundsRect(), vcl::Rect(1, 145, group->Width() - 1, 205));
}

// ---- Selection and modification ------------------------------------------------------------

TEST(HostSelection, FollowsCreationAndEmptiesWhenTheSelectedComponentGoes) {
    DesignedForm f;
    int changes = 0, modifications = 0;
    // The handlers are set before the bar is dropped, so its creation counts too: bar and group
    // raise each event once, giving 2 and 2.
    f.host->OnSelectionChanged = [&] { ++changes; };
    f.host->OnModified = [&] { ++modifications; };
    TComponent* bar = f.DropBar();
    EXPECT_EQ(f.host->Selection(), bar);
    TComponent* group = Create(f, ombrel::OmbrelGroupClass(), bar);
    EXPECT_EQ(f.host->Selection(), group);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(modifications, 2);
    f.host->Select(group);
    EXPECT_EQ(changes, 2);
    // The host must let go of a component that is destroyed, otherwise Selection would return a
    // dangling pointer.
    delete group;
    EXPECT_EQ(f.host->Selection(), nullptr);
}

// ---- Failures leave nothing behind ---------------------------------------------------------

TEST(HostFailure, ClassesThatCannotBeCreated) {
    DesignedForm f;
    // A null class and the plain control class are refused with EComponentError, while an
    // exception from a component's own creation, below, passes through with its type unchanged.
    EXPECT_THROW(f.host->CreateComponent(nullptr, nullptr, -1, -1, -1, -1), vcl::EComponentError);
    EXPECT_THROW(f.host->CreateComponent(vcl::ControlClass(), nullptr, -1, -1, -1, -1), vcl::EComponentError);

    vcl::TClassInfo failing = vcl::props::Describe<TOmbrelButton>("TFailing", vcl::ControlClass());
    failing.Create = [](TComponent*) -> TComponent* { throw std::runtime_error("constructor failed"); };
    EXPECT_THROW(f.host->CreateComponent(&failing, nullptr, -1, -1, -1, -1), std::runtime_error);
    // Checked after all three attempts: none may leave a component on the form or count as a
    // modification.
    EXPECT_EQ(f.form->ComponentCount(), 0);
    EXPECT_EQ(f.host->ModifiedCount(), 0);
}

// A class whose name gives no valid component name: the component made is freed again.
TEST(HostFailure, ANameThatCannotBeGivenFreesTheNewComponent) {
    DesignedForm f;
    auto* bar = f.DropBar();
    const int components = f.form->ComponentCount();
    const vcl::TClassInfo odd = vcl::props::Describe<TOmbrelGroup>("T9Lives", vcl::ControlClass());
    // UniqueName drops the T and appends the number without judging the result. The name, starting
    // with a digit, is refused when it is given to the component, at which point the object
    // already exists and has to be undone.
    EXPECT_EQ(f.host->UniqueName(&odd), "9Lives1");
    EXPECT_THROW(f.host->CreateComponent(&odd, bar, -1, -1, -1, -1), vcl::EComponentError);
    EXPECT_EQ(f.form->ComponentCount(), components);
    EXPECT_EQ(bar->ControlCount(), 0);
    EXPECT_EQ(f.host->Selection(), bar);
}

TEST(HostFailure, TheFormIsGone) {
    DesignedForm f;
    // The form goes while its host lives on. The host has to drop its pointer, so the root reads
    // as null and creating even a valid class throws instead of touching the freed form.
    delete f.form;
    EXPECT_EQ(f.host->GetRoot(), nullptr);
    EXPECT_THROW(f.host->CreateComponent(ombrel::OmbrelGroupClass(), nullptr, -1, -1, -1, -1), vcl::EComponentError);
}

// ---- Installation ----------------------------------------------------------------------------

TEST(HostInstallation, DesignModeAndTheHookLastAsLongAsTheHost) {
    vcl::TForm form(nullptr);
    auto* bar = new TOmbrel(&form);
    bar->SetParent(&form);
    {
        // The bar exists before the host, so installing must mark components already owned as well
        // as the form.
        vcl::TDesignerHost host(&form);
        EXPECT_EQ(form.DesignerHook(), &host);
        EXPECT_TRUE(form.ComponentState().Contains(vcl::csDesigning));
        EXPECT_TRUE(bar->ComponentState().Contains(vcl::csDesigning));
        EXPECT_EQ(bar->FindDesigner(), &host);
        // It has no parent, so the design flag follows ownership, not parentage.
        auto* group = new TOmbrelGroup(&form);  // owned later: designed as well
        EXPECT_TRUE(group->ComponentState().Contains(vcl::csDesigning));
    }
    // The form outlives the host here. Without this reset the hook would point to a destroyed
    // object.
    EXPECT_EQ(form.DesignerHook(), nullptr);
    EXPECT_FALSE(bar->ComponentState().Contains(vcl::csDesigning));
}

TEST(HostInstallation, ReferencesAreCountedNotOwned) {
    DesignedForm f;
    {
        // Two interface pointers give a count of 2; the fixture's own hold on the host is not
        // counted. When both go, the host is still there to report 0, so reaching 0 does not
        // delete it.
        vcl::TInterfacePtr<vcl::IFormDesigner> a(f.host.get());
        vcl::TInterfacePtr<vcl::IFormDesigner> b = a;
        EXPECT_EQ(f.host->RefCount(), 2);
    }
    EXPECT_EQ(f.host->RefCount(), 0);
}

}  // namespace
}  // namespace design_tests

// "Add Group" and "Add Button" from each editor: what the designer is asked, where the new
// control ends up, its caption, and the designer reference, also when the creation fails.

#include "design/DesignFixture.h"

namespace design_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

// A designed bar with three groups, Mail (expanded), News and Tools; Mail holds Inbox, Sent
// and Trash. The verbs run through an editor on a counting designer that hands the creation
// on to the form's host.
struct FilledBar {
    FilledBar() {
        bar = f.DropBar();
        mail = f.Group(bar, "Mail");
        news = f.Group(bar, "News");
        tools = f.Group(bar, "Tools");
        inbox = f.Button(mail, "Inbox");
        f.Button(mail, "Sent");
        f.Button(mail, "Trash");
    }
    DesignedForm f;
    TOmbrel* bar;
    TOmbrelGroup *mail, *news, *tools;
    TOmbrelButton* inbox;
};

enum class Selected { Bar, FirstGroup, FirstButton };
enum class Creates { Group, Button };

struct CreatingVerb {
    const char* Name;
    Selected Selection;
    int Index;
    Creates Kind;
};
void PrintTo(const CreatingVerb& c, std::ostream* os) { *os << c.Name; }

const CreatingVerb CreatingVerbs[] = {
    {"BarAddGroup", Selected::Bar, 0, Creates::Group},
    {"GroupAddGroup", Selected::FirstGroup, 1, Creates::Group},
    {"GroupAddButton", Selected::FirstGroup, 2, Creates::Button},
    {"ButtonAddGroup", Selected::FirstButton, 0, Creates::Group},
    {"ButtonAddButton", Selected::FirstButton, 1, Creates::Button},
};

std::unique_ptr<vcl::TComponentEditor> EditorOn(FilledBar& t, Selected s, vcl::IFormDesigner* designer) {
    switch (s) {
        case Selected::Bar: return std::make_unique<ombrel::TOmbrelEditor>(t.bar, designer);
        case Selected::FirstGroup: return std::make_unique<ombrel::TOmbrelGroupEditor>(t.mail, designer);
        case Selected::FirstButton: return std::make_unique<ombrel::TOmbrelButtonEditor>(t.inbox, designer);
    }
    return nullptr;
}

vcl::TComponent* SelectedComponent(FilledBar& t, Selected s) {
    switch (s) {
        case Selected::Bar: return t.bar;
        case Selected::FirstGroup: return t.mail;
        case Selected::FirstButton: return t.inbox;
    }
    return nullptr;
}

class CreatingVerbTest : public ::testing::TestWithParam<CreatingVerb> {};

TEST_P(CreatingVerbTest, AsksForTheClassUnderTheSelectionWithDefaultBounds) {
    const CreatingVerb& c = GetParam();
    FilledBar t;
    CountingDesigner designer(t.f.host.get());
    EditorOn(t, c.Selection, &designer)->ExecuteVerb(c.Index);

    ASSERT_EQ(designer.Creations.size(), 1u);
    const auto& call = designer.Creations[0];
    EXPECT_EQ(call.Class, c.Kind == Creates::Group ? ombrel::OmbrelGroupClass() : ombrel::OmbrelButtonClass());
    EXPECT_EQ(call.Parent, SelectedComponent(t, c.Selection));
    EXPECT_EQ(call.Left, -1);
    EXPECT_EQ(call.Top, -1);
    EXPECT_EQ(call.Width, -1);
    EXPECT_EQ(call.Height, -1);
    EXPECT_EQ(call.HeldWhileCreating, 1);
    EXPECT_EQ(designer.AddRefs, 1);
    EXPECT_EQ(designer.Held(), 0);
    EXPECT_EQ(designer.OtherCalls, 0);
}

// Groups go to the end of the bar and buttons to the end of the selected group (the selected
// button's group), never next to the selection; the expanded group stays.
TEST_P(CreatingVerbTest, AppendsTheNewControlLastCaptionedWithItsName) {
    const CreatingVerb& c = GetParam();
    FilledBar t;
    EditorOn(t, c.Selection, t.f.host.get())->ExecuteVerb(c.Index);

    if (c.Kind == Creates::Group) {
        EXPECT_EQ(GroupNames(*t.bar), (std::vector<std::string>{"Mail", "News", "Tools", "OmbrelGroup1"}));
        TOmbrelGroup* added = t.bar->GetGroup(3);
        EXPECT_EQ(added->Parent(), t.bar);
        EXPECT_EQ(added->Bar(), t.bar);
        EXPECT_EQ(added->Caption(), "OmbrelGroup1");
        EXPECT_EQ(added->Owner(), t.f.form);
        EXPECT_EQ(added->Height(), t.bar->HeaderHeight());
        EXPECT_EQ(added->Top(), t.tools->Top() + t.bar->HeaderHeight());
        EXPECT_EQ(ButtonNames(*t.mail), (std::vector<std::string>{"Inbox", "Sent", "Trash"}));
    } else {
        EXPECT_EQ(ButtonNames(*t.mail), (std::vector<std::string>{"Inbox", "Sent", "Trash", "OmbrelButton1"}));
        TOmbrelButton* added = t.mail->GetButton(3);
        EXPECT_EQ(added->Parent(), t.mail);
        EXPECT_EQ(added->Caption(), "OmbrelButton1");
        EXPECT_EQ(added->Owner(), t.f.form);
        EXPECT_EQ(added->Top(), 25 + 3 * 60);
        EXPECT_EQ(GroupNames(*t.bar), (std::vector<std::string>{"Mail", "News", "Tools"}));
    }
    EXPECT_EQ(t.bar->ActiveGroup(), t.mail);
    EXPECT_EQ(t.f.host->Selection()->Name(), c.Kind == Creates::Group ? "OmbrelGroup1" : "OmbrelButton1");
}

// The designer fails inside its creation: the failure passes on, the reference is released,
// and nothing is added.
TEST_P(CreatingVerbTest, ReleasesTheDesignerWhenTheCreationThrows) {
    const CreatingVerb& c = GetParam();
    FilledBar t;
    CountingDesigner designer(t.f.host.get());
    designer.FailCreation = true;
    const int components = t.f.form->ComponentCount();

    EXPECT_THROW(EditorOn(t, c.Selection, &designer)->ExecuteVerb(c.Index), std::runtime_error);

    EXPECT_EQ(designer.AddRefs, 1);
    EXPECT_EQ(designer.Held(), 0);
    EXPECT_EQ(t.f.form->ComponentCount(), components);
    EXPECT_EQ(t.bar->GroupCount(), 3);
    EXPECT_EQ(t.mail->ButtonCount(), 3);
}

// A designer that gives back no component: the verb stops there, the reference released.
TEST_P(CreatingVerbTest, StopsWhenTheDesignerGivesBackNothing) {
    const CreatingVerb& c = GetParam();
    FilledBar t;
    CountingDesigner designer;  // creates nothing
    EditorOn(t, c.Selection, &designer)->ExecuteVerb(c.Index);
    EXPECT_EQ(designer.Creations.size(), 1u);
    EXPECT_EQ(designer.Held(), 0);
    EXPECT_EQ(t.bar->GroupCount(), 3);
    EXPECT_EQ(t.mail->ButtonCount(), 3);
}

// Without a designer nothing can be created; the verb does nothing.
TEST_P(CreatingVerbTest, DoesNothingWithoutADesigner) {
    const CreatingVerb& c = GetParam();
    FilledBar t;
    const int components = t.f.form->ComponentCount();
    EditorOn(t, c.Selection, nullptr)->ExecuteVerb(c.Index);
    EXPECT_EQ(t.f.form->ComponentCount(), components);
}

INSTANTIATE_TEST_SUITE_P(Verbs, CreatingVerbTest, ::testing::ValuesIn(CreatingVerbs), CaseName<CreatingVerb>);

// ---- The bar's "Add Group" on an empty and on a filled bar ---------------------------------

TEST(AddGroup, OnAnEmptyBarGivesTheExpandedGroup) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    ASSERT_TRUE(f.Run(bar, "Add Group"));
    ASSERT_EQ(bar->GroupCount(), 1);
    TOmbrelGroup* group = bar->GetGroup(0);
    EXPECT_EQ(bar->ActiveGroup(), group);
    EXPECT_EQ(group->Name(), "OmbrelGroup1");
    EXPECT_EQ(group->Caption(), "OmbrelGroup1");
    EXPECT_EQ(group->Height(), bar->Height() - 4);
}

TEST(AddGroup, RepeatedOnTheBarNumbersAndAppendsCollapsedGroups) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.Run(bar, "Add Group"));
    EXPECT_EQ(GroupNames(*bar), (std::vector<std::string>{"OmbrelGroup1", "OmbrelGroup2", "OmbrelGroup3"}));
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(0));
    EXPECT_EQ(bar->GetGroup(1)->Top(), bar->GetGroup(0)->Top() + bar->GetGroup(0)->Height());
    EXPECT_EQ(bar->GetGroup(2)->Height(), 20);
    EXPECT_EQ(bar->GetGroup(2)->Caption(), "OmbrelGroup3");
}

// ---- Captions are set once --------------------------------------------------------------

TEST(AddedCaption, StaysWhenTheControlIsRenamed) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    ASSERT_TRUE(f.Run(bar, "Add Group"));
    TOmbrelGroup* group = bar->GetGroup(0);
    ASSERT_TRUE(f.Run(group, "Add Button"));
    TOmbrelButton* button = group->GetButton(0);

    group->SetName("Mail");
    button->SetName("Inbox");

    EXPECT_EQ(group->Caption(), "OmbrelGroup1");
    EXPECT_EQ(button->Caption(), "OmbrelButton1");
}

// The next creation after a rename takes the freed number again.
TEST(AddedCaption, NextAddedControlAfterARenameReusesTheNumber) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    ASSERT_TRUE(f.Run(bar, "Add Group"));
    bar->GetGroup(0)->SetName("Mail");
    ASSERT_TRUE(f.Run(bar, "Add Group"));
    EXPECT_EQ(GroupNames(*bar), (std::vector<std::string>{"Mail", "OmbrelGroup1"}));
    EXPECT_EQ(bar->GetGroup(0)->Caption(), "OmbrelGroup1");
    EXPECT_EQ(bar->GetGroup(1)->Caption(), "OmbrelGroup1");
}

}  // namespace
}  // namespace design_tests

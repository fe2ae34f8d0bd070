// Verbs on trees that are not a bar of groups of buttons: a group outside any bar, a group or
// button without a parent control, a button whose group has none. Nothing crashes; where the
// container a verb moves to is missing the new control is left without a parent control,
// and it still belongs to the form and is stored with it.

#include "design/DesignFixture.h"
#include "ombrel/platform/forms/FormStreaming.h"

namespace design_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

enum class Shape {
    GroupOnForm,          // a group parented to the form
    GroupWithoutParent,   // a group owned by the form, parented nowhere
    ButtonWithoutParent,  // a button owned by the form, parented nowhere
    ButtonInGroupOnForm,  // a button in a group that is parented to the form
    ButtonInLooseGroup,   // a button in a group that is parented nowhere
};

enum class EndsIn { NoParent, Form, TheGroup };

struct MalformedCase {
    const char* Name;
    Shape Tree;
    bool OnButton;  // the button's editor, otherwise the group's
    int Index;
    EndsIn Where;
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.Name; }

const MalformedCase MalformedCases[] = {
    {"GroupOnFormAddGroup", Shape::GroupOnForm, false, 1, EndsIn::Form},
    {"GroupOnFormAddButton", Shape::GroupOnForm, false, 2, EndsIn::TheGroup},
    {"LooseGroupAddGroup", Shape::GroupWithoutParent, false, 1, EndsIn::NoParent},
    {"LooseGroupAddButton", Shape::GroupWithoutParent, false, 2, EndsIn::TheGroup},
    {"LooseButtonAddGroup", Shape::ButtonWithoutParent, true, 0, EndsIn::NoParent},
    {"LooseButtonAddButton", Shape::ButtonWithoutParent, true, 1, EndsIn::NoParent},
    {"ButtonInGroupOnFormAddGroup", Shape::ButtonInGroupOnForm, true, 0, EndsIn::Form},
    {"ButtonInGroupOnFormAddButton", Shape::ButtonInGroupOnForm, true, 1, EndsIn::TheGroup},
    {"ButtonInLooseGroupAddGroup", Shape::ButtonInLooseGroup, true, 0, EndsIn::NoParent},
    {"ButtonInLooseGroupAddButton", Shape::ButtonInLooseGroup, true, 1, EndsIn::TheGroup},
};

struct MalformedTree {
    explicit MalformedTree(Shape shape) {
        switch (shape) {
            case Shape::GroupOnForm: group = f.Group(f.form, "Loose"); break;
            case Shape::GroupWithoutParent: group = f.Group(nullptr, "Loose"); break;
            case Shape::ButtonWithoutParent: button = f.Button(nullptr, "Stray"); break;
            case Shape::ButtonInGroupOnForm:
                group = f.Group(f.form, "Loose");
                button = f.Button(group, "Stray");
                break;
            case Shape::ButtonInLooseGroup:
                group = f.Group(nullptr, "Loose");
                button = f.Button(group, "Stray");
                break;
        }
    }
    DesignedForm f;
    TOmbrelGroup* group = nullptr;
    TOmbrelButton* button = nullptr;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, NewControlStandsWhereItsMissingContainerLeavesIt) {
    const MalformedCase& c = GetParam();
    MalformedTree t(c.Tree);
    CountingDesigner designer(t.f.host.get());
    const int buttonsBefore = t.group ? t.group->ButtonCount() : 0;
    if (c.OnButton) {
        ombrel::TOmbrelButtonEditor(t.button, &designer).ExecuteVerb(c.Index);
    } else {
        ombrel::TOmbrelGroupEditor(t.group, &designer).ExecuteVerb(c.Index);
    }

    EXPECT_EQ(designer.Held(), 0);
    auto* added = dynamic_cast<vcl::TControl*>(t.f.host->Selection());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner(), t.f.form);
    switch (c.Where) {
        case EndsIn::NoParent: EXPECT_EQ(added->Parent(), nullptr); break;
        case EndsIn::Form: EXPECT_EQ(added->Parent(), t.f.form); break;
        case EndsIn::TheGroup:
            EXPECT_EQ(added->Parent(), t.group);
            ASSERT_EQ(t.group->ButtonCount(), buttonsBefore + 1);
            EXPECT_EQ(t.group->GetButton(buttonsBefore), added);
            break;
    }
    auto* group = dynamic_cast<TOmbrelGroup*>(added);
    auto* button = dynamic_cast<TOmbrelButton*>(added);
    EXPECT_EQ(group ? group->Caption() : button->Caption(), added->Name());

    // Parented or not, what the verb made is part of the form and goes into its file.
    EXPECT_NE(vcl::WriteForm(*t.f.form).find("object " + added->Name() + ":"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Verbs, MalformedTest, ::testing::ValuesIn(MalformedCases), CaseName<MalformedCase>);

TEST(SelectGroupOutsideABar, DoesNothing) {
    for (Shape shape : {Shape::GroupOnForm, Shape::GroupWithoutParent}) {
        MalformedTree t(shape);
        CountingDesigner designer(t.f.host.get());
        const vcl::TRect bounds = t.group->BoundsRect();
        ombrel::TOmbrelGroupEditor(t.group, &designer).ExecuteVerb(0);
        EXPECT_TRUE(designer.Untouched());
        EXPECT_EQ(t.group->Bar(), nullptr);
        EXPECT_EQ(t.group->BoundsRect(), bounds);
    }
}

// An editor made for a component of another class offers its verbs but carries none out.
TEST(EditorOnTheWrongClass, DoesNothing) {
    DesignedForm f;
    auto* bar = f.DropBar();
    auto* group = f.Group(bar, "Mail");
    CountingDesigner designer(f.host.get());
    ombrel::TOmbrelButtonEditor(group, &designer).ExecuteVerb(1);
    ombrel::TOmbrelGroupEditor(bar, &designer).ExecuteVerb(2);
    ombrel::TOmbrelEditor(nullptr, &designer).ExecuteVerb(0);
    EXPECT_TRUE(designer.Untouched());
    EXPECT_EQ(group->ButtonCount(), 0);
}

}  // namespace
}  // namespace design_tests

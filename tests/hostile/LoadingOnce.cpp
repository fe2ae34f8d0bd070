// A form file lays its containers out once, when the whole tree stands: the result is the
// layout that building the same tree by code gives, and the name index answers as the list of
// components would.

#include <gtest/gtest.h>

#include "HostileFixture.h"

using namespace hostile_test;
using namespace vcl;

namespace {

// Writes a bar with groups G0 to G2 of twelve buttons each, named like B1_4 for group 1, button 4.
// ActiveGroup comes after the groups, so the name it refers to has already appeared.
std::string ThreeGroups() {
    std::string text = "object Form1: TForm\n  Width = 300\n  Height = 500\n  object Bar: TOmbrel\n";
    for (int g = 0; g < 3; ++g) {
        text += "    object G" + std::to_string(g) + ": TOmbrelGroup\n";
        for (int b = 0; b < 12; ++b) text += "      object B" + std::to_string(g) + "_" + std::to_string(b) + ": TOmbrelButton\n      end\n";
        text += "    end\n";
    }
    return text + "    ActiveGroup = G1\n  end\nend\n";
}

// Builds the same tree twice, by the reader and by code, and compares them control by control. A
// change to the text in ThreeGroups needs the same change in the loops here.
TEST(LoadingOnce, ReadLayoutEqualsTheLayoutBuiltByCode) {
    FormPtr read = NewForm();
    ReadForm(*read, ThreeGroups());

    FormPtr built = NewForm();
    built->SetBounds(0, 0, 300, 500);
    auto* bar = new ombrel::TOmbrel(built.get());
    bar->SetName("Bar");
    bar->SetParent(built.get());
    for (int g = 0; g < 3; ++g) {
        auto* group = new ombrel::TOmbrelGroup(built.get());
        group->SetName("G" + std::to_string(g));
        group->SetParent(bar);
        for (int b = 0; b < 12; ++b) {
            auto* button = new ombrel::TOmbrelButton(built.get());
            button->SetName("B" + std::to_string(g) + "_" + std::to_string(b));
            button->SetParent(group);
        }
    }
    // The group is activated last, once all the buttons are in place, just as the file names it
    // after them.
    bar->SetActive(dynamic_cast<ombrel::TOmbrelGroup*>(built->FindComponent("G1")));

    ASSERT_EQ(read->ComponentCount(), built->ComponentCount());
    for (int i = 0; i < built->ComponentCount(); ++i) {
        // Everything built above is a control, so the cast of the expected side needs no check.
        // The other side is found by name, which makes the comparison independent of component
        // order.
        auto* expected = dynamic_cast<TControl*>(built->Components(i));
        auto* actual = dynamic_cast<TControl*>(read->FindComponent(expected->Name()));
        ASSERT_NE(actual, nullptr) << expected->Name();
        EXPECT_EQ(actual->BoundsRect(), expected->BoundsRect()) << expected->Name();
        EXPECT_EQ(actual->Visible(), expected->Visible()) << expected->Name();
        // A control still marked as loading after the read would mean that its loading phase was
        // never closed.
        EXPECT_FALSE(actual->Loading()) << expected->Name();
    }
    // Looked up in lower case although the file says G1, as component names ignore case. Twelve
    // buttons do not fit the active group at this height, hence the visible arrow.
    auto* readGroup = dynamic_cast<ombrel::TOmbrelGroup*>(read->FindComponent("g1"));
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(readGroup->ScrollDownArrow()->Visible(), true);
    EXPECT_FALSE(read->Loading());
}

// Each step changes a name or an owner and then looks up both what should be found and what should
// be gone, so a stale index entry shows at once.
TEST(NameIndex, FollowsRenamesRemovalsAndCase) {
    FormPtr form = NewForm();
    auto* a = new TComponent(form.get());
    a->SetName("Alpha");
    auto* b = new TComponent(form.get());
    b->SetName("Beta");
    EXPECT_EQ(form->FindComponent("ALPHA"), a);
    a->SetName("Gamma");
    EXPECT_EQ(form->FindComponent("alpha"), nullptr);
    EXPECT_EQ(form->FindComponent("gamma"), a);
    a->SetName("GAMMA");  // the same name in other case stays its own
    EXPECT_EQ(form->FindComponent("Gamma"), a);
    // The refused rename must leave the index alone: b still answers to Beta afterwards.
    EXPECT_THROW(b->SetName("gamma"), EComponentError);
    EXPECT_EQ(form->FindComponent("beta"), b);
    delete a;
    EXPECT_EQ(form->FindComponent("gamma"), nullptr);
    // Clearing the name also frees "Beta" for the component inserted next.
    b->SetName("");
    EXPECT_EQ(form->FindComponent("beta"), nullptr);
    // Without an owner it is in no form's index; InsertComponent must add the name it already
    // carries.
    auto* other = new TComponent(nullptr);
    other->SetName("Beta");
    form->InsertComponent(other);
    EXPECT_EQ(form->FindComponent("BETA"), other);
    form->RemoveComponent(other);
    EXPECT_EQ(form->FindComponent("Beta"), nullptr);
    // After RemoveComponent the form no longer owns it, so the test frees it.
    delete other;
}

}  // namespace

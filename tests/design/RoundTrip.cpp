// A bar built in the designer through the verbs alone, written to a form file and read back
// into a fresh form: the same tree comes back.

#include "design/DesignFixture.h"
#include "ombrel/platform/forms/FormStreaming.h"

namespace design_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

// One line per control the form owns, depth first in child order: class, name, caption,
// and for a bar its expanded group and for each container the order of its list.
void Describe(const vcl::TForm& form, const vcl::TControl& control, int depth, std::vector<std::string>& out) {
    std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') + control.ClassName() + " " + control.Name();
    // A bar's list of groups and its child controls are read separately, so both orders end up in
    // the text: the list here, the children through the recursion.
    if (auto* bar = dynamic_cast<const TOmbrel*>(&control)) {
        line += " expanded=" + (bar->ActiveGroup() ? bar->ActiveGroup()->Name() : std::string("none"));
        for (const auto& name : GroupNames(*bar)) line += " " + name;
    }
    if (auto* group = dynamic_cast<const TOmbrelGroup*>(&control)) {
        line += " '" + group->Caption() + "'";
        for (const auto& name : ButtonNames(*group)) line += " " + name;
    }
    if (auto* button = dynamic_cast<const TOmbrelButton*>(&control)) line += " '" + button->Caption() + "'";
    // Added before the children are visited, so a parent stands above its contents.
    out.push_back(line);
    // A child with another owner is left out together with all it contains, so parts that a
    // control owns itself do not appear.
    if (auto* container = dynamic_cast<const vcl::TWinControl*>(&control))
        for (int i = 0; i < container->ControlCount(); ++i)
            if (container->Controls(i)->Owner() == &form) Describe(form, *container->Controls(i), depth + 1, out);
}

std::vector<std::string> Tree(const vcl::TForm& form) {
    std::vector<std::string> out;
    Describe(form, form, 0, out);
    return out;
}

TEST(RoundTrip, TheBarBuiltByTheVerbsComesBackWhole) {
    DesignedForm f;
    TOmbrel* bar = f.DropBar();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.Run(bar, "Add Group"));
    // Button numbers run across the whole form, not per group: these take 1 to 3, so the two added
    // to the third group become 4 and 5.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.Run(bar->GetGroup(0), "Add Button"));
    ASSERT_TRUE(f.Run(bar->GetGroup(2), "Add Button"));
    // Run on a button, the verb adds to that button's group.
    ASSERT_TRUE(f.Run(bar->GetGroup(2)->GetButton(0), "Add Button"));
    // Expands a group other than the first, so the file has to carry which group is open.
    ASSERT_TRUE(f.Run(bar->GetGroup(2), "Select Group"));

    const std::vector<std::string> built = Tree(*f.form);
    // Compared with a literal first: a tree built wrongly could still survive the round trip and
    // match itself.
    ASSERT_EQ(built, (std::vector<std::string>{
                         "TForm Form1",
                         "  TOmbrel Ombrel1 expanded=OmbrelGroup3 OmbrelGroup1 OmbrelGroup2 OmbrelGroup3",
                         "    TOmbrelGroup OmbrelGroup1 'OmbrelGroup1' OmbrelButton1 OmbrelButton2 OmbrelButton3",
                         "      TOmbrelButton OmbrelButton1 'OmbrelButton1'",
                         "      TOmbrelButton OmbrelButton2 'OmbrelButton2'",
                         "      TOmbrelButton OmbrelButton3 'OmbrelButton3'",
                         "    TOmbrelGroup OmbrelGroup2 'OmbrelGroup2'",
                         "    TOmbrelGroup OmbrelGroup3 'OmbrelGroup3' OmbrelButton4 OmbrelButton5",
                         "      TOmbrelButton OmbrelButton4 'OmbrelButton4'",
                         "      TOmbrelButton OmbrelButton5 'OmbrelButton5'",
                     }));

    const std::string text = vcl::WriteForm(*f.form);
    vcl::TForm fresh(nullptr);
    vcl::ReadForm(fresh, text, "designer-session.form");

    EXPECT_EQ(Tree(fresh), built);
    // Describe prints classes, names, captions, order and the open group. Writing the form again
    // and comparing the text covers whatever else is stored.
    EXPECT_EQ(vcl::WriteForm(fresh), text);
    auto* readBar = dynamic_cast<TOmbrel*>(fresh.FindComponent("Ombrel1"));
    ASSERT_NE(readBar, nullptr);
    // Heights are not in the lines Describe makes, so the open group's is compared here.
    EXPECT_EQ(readBar->ActiveGroup()->Height(), bar->ActiveGroup()->Height());
}

}  // namespace
}  // namespace design_tests

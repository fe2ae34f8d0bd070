// The verb tables of the three editors, and indexes without a verb: no text, no effect, no
// designer fetched.

#include <climits>

#include "design/DesignFixture.h"

namespace design_tests {
namespace {

enum class EditorKind { Bar, Group, Button };

// A bar with one group holding one button, and an editor of the chosen kind on a designer
// that counts every call.
struct EditorTree {
    explicit EditorTree(EditorKind kind) {
        bar = f.DropBar();
        group = f.Group(bar, "Mail");
        button = f.Button(group, "Inbox");
        // Only the editor depends on the kind; the bar, group and button exist in each case, so
        // the tests can check the whole tree.
        switch (kind) {
            case EditorKind::Bar: editor = std::make_unique<ombrel::TOmbrelEditor>(bar, &designer); break;
            case EditorKind::Group: editor = std::make_unique<ombrel::TOmbrelGroupEditor>(group, &designer); break;
            case EditorKind::Button: editor = std::make_unique<ombrel::TOmbrelButtonEditor>(button, &designer); break;
        }
    }
    // Members are destroyed in reverse: the editor first, then the designer it was given, then the
    // form with its components. Another order could leave the editor with a pointer to something
    // already gone.
    DesignedForm f;
    ombrel::TOmbrel* bar;
    ombrel::TOmbrelGroup* group;
    ombrel::TOmbrelButton* button;
    CountingDesigner designer;
    std::unique_ptr<vcl::TComponentEditor> editor;
};

struct VerbTable {
    const char* Name;
    EditorKind Kind;
    std::vector<std::string> Verbs;
};
void PrintTo(const VerbTable& t, std::ostream* os) { *os << t.Name; }

// The position of a text is the index ExecuteVerb takes, and it differs between editors: Add Group
// is 0 for a bar or a button but 1 for a group, because Select Group comes first there.
const VerbTable VerbTables[] = {
    {"Bar", EditorKind::Bar, {"Add Group"}},
    {"Group", EditorKind::Group, {"Select Group", "Add Group", "Add Button"}},
    {"Button", EditorKind::Button, {"Add Group", "Add Button"}},
};

class VerbTableTest : public ::testing::TestWithParam<VerbTable> {};

TEST_P(VerbTableTest, CountAndTextsWithoutAskingTheDesigner) {
    EditorTree t(GetParam().Kind);
    // Stops the test on a wrong count, since the loop below indexes Verbs by the editor's count
    // and could run past its end.
    ASSERT_EQ(t.editor->GetVerbCount(), static_cast<int>(GetParam().Verbs.size()));
    for (int i = 0; i < t.editor->GetVerbCount(); ++i) EXPECT_EQ(t.editor->GetVerb(i), GetParam().Verbs[i]) << i;
    EXPECT_TRUE(t.designer.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Editors, VerbTableTest, ::testing::ValuesIn(VerbTables), CaseName<VerbTable>);

// ---- Indexes without a verb ------------------------------------------------------------------

struct NoVerb {
    const char* Name;
    EditorKind Kind;
    int Index;
};
void PrintTo(const NoVerb& c, std::ostream* os) { *os << c.Name; }

// For each editor: the first index past its table (1, 3 and 2), the one just below zero, and one
// extreme of int, where arithmetic on the index could overflow.
const NoVerb NoVerbs[] = {
    {"BarOne", EditorKind::Bar, 1},           {"BarMinusOne", EditorKind::Bar, -1},
    {"GroupThree", EditorKind::Group, 3},     {"GroupMinusOne", EditorKind::Group, -1},
    {"ButtonTwo", EditorKind::Button, 2},     {"ButtonMinusOne", EditorKind::Button, -1},
    {"BarIntMax", EditorKind::Bar, INT_MAX},  {"GroupIntMin", EditorKind::Group, INT_MIN},
    {"ButtonIntMin", EditorKind::Button, INT_MIN},
};

class NoVerbTest : public ::testing::TestWithParam<NoVerb> {};

TEST_P(NoVerbTest, GivesNoText) {
    EditorTree t(GetParam().Kind);
    EXPECT_EQ(t.editor->GetVerb(GetParam().Index), "");
}

TEST_P(NoVerbTest, ExecutingItChangesNothingAndFetchesNoDesigner) {
    EditorTree t(GetParam().Kind);
    // Added before the counts are taken, so it belongs to the starting state. It starts collapsed,
    // since Mail came first and is the expanded group.
    auto* second = t.f.Group(t.bar, "News");
    const int components = t.f.form->ComponentCount();
    const int modified = t.f.host->ModifiedCount();

    t.editor->ExecuteVerb(GetParam().Index);

    // An untouched designer is not enough: the component count and the name lists would also show
    // a control added without asking it.
    EXPECT_TRUE(t.designer.Untouched());
    EXPECT_EQ(t.f.form->ComponentCount(), components);
    EXPECT_EQ(t.f.host->ModifiedCount(), modified);
    EXPECT_EQ(GroupNames(*t.bar), (std::vector<std::string>{"Mail", "News"}));
    EXPECT_EQ(ButtonNames(*t.group), std::vector<std::string>{"Inbox"});
    EXPECT_EQ(t.bar->ActiveGroup(), t.group);
    EXPECT_EQ(second->Height(), t.bar->HeaderHeight());
}

INSTANTIATE_TEST_SUITE_P(Editors, NoVerbTest, ::testing::ValuesIn(NoVerbs), CaseName<NoVerb>);

// The registry hands out the right editor for each class, and the default one for others.
TEST(EditorLookup, EachClassGetsItsEditor) {
    DesignedForm f;
    auto* bar = f.DropBar();
    auto* group = f.Group(bar, "Mail");
    auto* button = f.Button(group, "Inbox");
    EXPECT_NE(dynamic_cast<ombrel::TOmbrelEditor*>(f.host->EditorFor(bar).get()), nullptr);
    EXPECT_NE(dynamic_cast<ombrel::TOmbrelGroupEditor*>(f.host->EditorFor(group).get()), nullptr);
    EXPECT_NE(dynamic_cast<ombrel::TOmbrelButtonEditor*>(f.host->EditorFor(button).get()), nullptr);
    // A form gets an editor that offers no verbs, not a null one, so callers can ask for the count
    // without a check.
    EXPECT_EQ(f.host->EditorFor(f.form)->GetVerbCount(), 0);
    EXPECT_EQ(f.host->EditorFor(group)->Component(), group);
}

}  // namespace
}  // namespace design_tests

// The component editors' verbs in Designer's context menu, run on a headless form window:
// what they create, where it ends up, how Designer names, stores and undoes it.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <ostream>

#include "DesignerSupport.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

// A bar built the way a user builds one: dropped on the form, three groups added from the
// bar's menu, two buttons added to the first group from its menu.
class BuiltBar : public ::testing::Test {
protected:
    void SetUp() override {
        Bar = D.DropBar();
        ASSERT_NE(Bar, nullptr);
        for (int i = 0; i < 3; ++i) D.Run(Bar, "Add Group");
        ASSERT_EQ(Bar->GroupCount(), 3);
        First = Bar->GetGroup(0);
        D.Run(First, "Add Button");
        D.Run(First, "Add Button");
        ASSERT_EQ(First->ButtonCount(), 2);
    }

    TDesigner D;
    TOmbrel* Bar = nullptr;
    TOmbrelGroup* First = nullptr;
};

struct VerbMenuCase {
    const char* Name;
    int Depth;  // 0 the bar, 1 its first group, 2 that group's first button
    std::vector<std::string> Verbs;
};
void PrintTo(const VerbMenuCase& c, std::ostream* os) { *os << c.Name; }

class VerbMenu : public BuiltBar, public ::testing::WithParamInterface<VerbMenuCase> {};

TEST_P(VerbMenu, OffersTheRegisteredEditorsVerbs) {
    QWidget* selected = GetParam().Depth == 0 ? static_cast<QWidget*>(Bar)
                        : GetParam().Depth == 1 ? static_cast<QWidget*>(First)
                                                : static_cast<QWidget*>(First->GetButton(0));
    EXPECT_EQ(D.Verbs(selected), GetParam().Verbs);
}

INSTANTIATE_TEST_SUITE_P(Designer, VerbMenu,
                         ::testing::Values(VerbMenuCase{"Bar", 0, {"Add Group"}},
                                           VerbMenuCase{"Group", 1, {"Select Group", "Add Group", "Add Button"}},
                                           VerbMenuCase{"Button", 2, {"Add Group", "Add Button"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DesignerVerbs, AddGroupOnAnEmptyBarGivesANamedCaptionedExpandedGroup) {
    TDesigner d;
    TOmbrel* bar = d.DropBar();
    d.Run(bar, "Add Group");
    ASSERT_EQ(bar->GroupCount(), 1);
    TOmbrelGroup* group = bar->GetGroup(0);
    EXPECT_EQ(group->objectName(), "ombrelGroup");
    EXPECT_EQ(group->Name(), "ombrelGroup");
    EXPECT_EQ(group->Caption(), "ombrelGroup");
    EXPECT_EQ(bar->ActiveGroup(), group);
    EXPECT_EQ(group->Parent(), bar);
    EXPECT_EQ(group->parentWidget(), bar);
    EXPECT_TRUE(d.Form->isManaged(group));
    EXPECT_STREQ(group->metaObject()->className(), "TOmbrelGroup");
    // Designer stores the caption the verb set, so the form keeps it.
    QDesignerPropertySheetExtension* sheet = d.Sheet(group);
    EXPECT_TRUE(sheet->isChanged(sheet->indexOf("Caption")));
    EXPECT_TRUE(d.Form->contents().contains("<string>ombrelGroup</string>"));
}

struct CreatingCase {
    const char* Name;
    int Depth;  // where the verb is chosen: 0 the bar, 1 the first group, 2 its first button
    const char* Verb;
    bool MakesGroup;
    const char* NewName;
};
void PrintTo(const CreatingCase& c, std::ostream* os) { *os << c.Name; }

class CreatingVerb : public BuiltBar, public ::testing::WithParamInterface<CreatingCase> {};

// New controls go to the end of their container, whichever member was selected; Designer
// names them uniquely in the form and the verb captions them with that name.
TEST_P(CreatingVerb, AppendsToTheRightContainer) {
    const CreatingCase& c = GetParam();
    QWidget* selected = c.Depth == 0 ? static_cast<QWidget*>(Bar)
                        : c.Depth == 1 ? static_cast<QWidget*>(First)
                                       : static_cast<QWidget*>(First->GetButton(0));
    const std::vector<std::string> groupsBefore = GroupNames(*Bar);
    const std::vector<std::string> buttonsBefore = ButtonNames(*First);
    TOmbrelGroup* expanded = Bar->ActiveGroup();

    D.Run(selected, c.Verb);

    vcl::TControl* made = nullptr;
    if (c.MakesGroup) {
        ASSERT_EQ(Bar->GroupCount(), 4);
        made = Bar->GetGroup(3);
        EXPECT_EQ(made->Parent(), Bar);
        EXPECT_EQ(ButtonNames(*First), buttonsBefore);
    } else {
        ASSERT_EQ(First->ButtonCount(), 3);
        made = First->GetButton(2);
        EXPECT_EQ(made->Parent(), First);
        EXPECT_EQ(GroupNames(*Bar).size(), groupsBefore.size());
    }
    EXPECT_EQ(made->Name(), c.NewName);
    EXPECT_EQ(made->objectName().toStdString(), c.NewName);
    const std::string caption = c.MakesGroup ? static_cast<TOmbrelGroup*>(made)->Caption()
                                             : static_cast<TOmbrelButton*>(made)->Caption();
    EXPECT_EQ(caption, c.NewName);
    EXPECT_TRUE(D.Form->isManaged(made));
    EXPECT_EQ(Bar->ActiveGroup(), expanded);
    // Designer has it selected, as after any insertion.
    EXPECT_EQ(D.Form->cursor()->current(), made);
}

INSTANTIATE_TEST_SUITE_P(
    Designer, CreatingVerb,
    ::testing::Values(CreatingCase{"BarAddGroup", 0, "Add Group", true, "ombrelGroup_4"},
                      CreatingCase{"FirstGroupAddGroup", 1, "Add Group", true, "ombrelGroup_4"},
                      CreatingCase{"GroupAddButton", 1, "Add Button", false, "ombrelButton_3"},
                      CreatingCase{"ButtonAddGroup", 2, "Add Group", true, "ombrelGroup_4"},
                      CreatingCase{"ButtonAddButton", 2, "Add Button", false, "ombrelButton_3"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BuiltBar, UndoTakesANewGroupOutAndRedoPutsItBackAtTheEnd) {
    D.Run(First, "Add Group");
    TOmbrelGroup* added = Bar->GetGroup(3);
    QUndoStack* history = D.Form->commandHistory();
    EXPECT_EQ(history->undoText().toStdString(), "Add Group");

    history->undo();
    EXPECT_EQ(GroupNames(*Bar), (std::vector<std::string>{"ombrelGroup", "ombrelGroup_2", "ombrelGroup_3"}));
    EXPECT_EQ(added->Parent(), nullptr);
    EXPECT_FALSE(D.Form->isManaged(added));
    EXPECT_FALSE(D.Form->contents().contains("ombrelGroup_4"));

    history->redo();
    ASSERT_EQ(Bar->GroupCount(), 4);
    EXPECT_EQ(Bar->GetGroup(3), added);
    EXPECT_EQ(added->Caption(), "ombrelGroup_4");
    EXPECT_TRUE(D.Form->isManaged(added));
    EXPECT_TRUE(D.Form->contents().contains("ombrelGroup_4"));

    // Undone and then replaced by another command, the group is freed with its command.
    history->undo();
    vcl::TGuard<TOmbrelGroup> alive(added);
    D.Run(Bar, "Add Group");
    EXPECT_FALSE(alive);
    EXPECT_EQ(Bar->GetGroup(3)->Name(), "ombrelGroup_4");
}

TEST_F(BuiltBar, SelectGroupExpandsItAndIsStoredAndUndone) {
    TOmbrelGroup* third = Bar->GetGroup(2);
    QDesignerPropertySheetExtension* sheet = D.Sheet(Bar);
    const int index = sheet->indexOf("ActiveGroup");
    ASSERT_GE(index, 0);
    sheet->setChanged(index, false);
    D.Run(third, "Select Group");
    EXPECT_EQ(Bar->ActiveGroup(), third);
    EXPECT_TRUE(sheet->isChanged(index));
    EXPECT_TRUE(D.Form->contents().contains("<string>ombrelGroup_3</string>"));

    D.Form->commandHistory()->undo();
    EXPECT_EQ(Bar->ActiveGroup(), First);
    EXPECT_FALSE(sheet->isChanged(index));
    D.Form->commandHistory()->redo();
    EXPECT_EQ(Bar->ActiveGroup(), third);

    // On the expanded group the verb changes nothing.
    D.Run(third, "Select Group");
    EXPECT_EQ(Bar->ActiveGroup(), third);
}

// Designer deletes a widget by moving it into the form window and hiding it, and undoes that
// by moving it back: the bar follows both moves.
TEST_F(BuiltBar, DesignersDeleteAndItsUndoReachTheBar) {
    TOmbrelGroup* second = Bar->GetGroup(1);
    D.Form->clearSelection(false);
    D.Form->selectWidget(second, true);
    D.Core->formWindowManager()->action(QDesignerFormWindowManagerInterface::DeleteAction)->trigger();
    EXPECT_EQ(GroupNames(*Bar), (std::vector<std::string>{"ombrelGroup", "ombrelGroup_3"}));
    EXPECT_EQ(second->Bar(), nullptr);
    EXPECT_FALSE(D.Form->contents().contains("ombrelGroup_2"));

    D.Form->commandHistory()->undo();
    EXPECT_EQ(GroupNames(*Bar), (std::vector<std::string>{"ombrelGroup", "ombrelGroup_3", "ombrelGroup_2"}));
    EXPECT_EQ(second->Bar(), Bar);
    // Its place is the bar's layout (collapsed, last), not where Designer put it back.
    EXPECT_EQ(second->Top(), Bar->Height() - 2 - Bar->HeaderHeight());
    EXPECT_EQ(second->Height(), Bar->HeaderHeight());
}

TEST_F(BuiltBar, RenamingInDesignerRenamesTheComponentAndKeepsTheCaption) {
    TOmbrelGroup* second = Bar->GetGroup(1);
    D.Form->cursor()->setWidgetProperty(second, "objectName", QStringLiteral("mail"));
    EXPECT_EQ(second->Name(), "mail");
    EXPECT_EQ(second->Caption(), "ombrelGroup_2");
}

// What Designer stores of a bar built with the verbs, it reads back into the same bar.
TEST_F(BuiltBar, AFormStoredByDesignerReadsBackWhole) {
    D.Run(Bar->GetGroup(1), "Select Group");
    D.Form->cursor()->setWidgetProperty(Bar, "Color", QStringLiteral("clTeal"));
    D.Form->cursor()->setWidgetProperty(First->GetButton(1), "ImageIndex", 4);
    const QString stored = D.Form->contents();

    QDesignerFormWindowInterface* again = D.NewForm(stored);
    auto* bar = dynamic_cast<TOmbrel*>(again->mainContainer()->findChild<QWidget*>("ombrel"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GroupNames(*bar), (std::vector<std::string>{"ombrelGroup", "ombrelGroup_2", "ombrelGroup_3"}));
    ASSERT_NE(bar->ActiveGroup(), nullptr);
    EXPECT_EQ(bar->ActiveGroup()->Name(), "ombrelGroup_2");
    EXPECT_EQ(bar->Color(), vcl::clTeal);
    TOmbrelGroup* first = bar->GetGroup(0);
    EXPECT_EQ(first->Caption(), "ombrelGroup");
    EXPECT_EQ(ButtonNames(*first), (std::vector<std::string>{"ombrelButton", "ombrelButton_2"}));
    EXPECT_EQ(first->GetButton(1)->ImageIndex(), 4);
    EXPECT_EQ(first->GetButton(1)->Caption(), "ombrelButton_2");
    EXPECT_TRUE(again->isManaged(first->GetButton(1)));
    // The verbs work on the read form too.
    EXPECT_EQ(D.Verbs(first), (std::vector<std::string>{"Select Group", "Add Group", "Add Button"}));
}

}  // namespace

#endif

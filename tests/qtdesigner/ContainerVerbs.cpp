// What Designer users expect of a container, on a headless form window: groups inserted
// before or after the current one, the groups' order changed through a dialog, the bar's
// current index and caption edited in the property editor; each is one command that undoes
// and redoes, and the file saves the order seen.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <ostream>

#include "DesignerSupport.h"

using namespace designer_support;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

using TNames = std::vector<std::string>;

// Three groups named a, b, c (Designer's names would do, but short names read better in the
// tables), the second expanded, a button in the first.
class ContainerBar : public ::testing::Test {
protected:
    void SetUp() override {
        Bar = D.DropBar();
        ASSERT_NE(Bar, nullptr);
        // The groups are made by running the verb, so their commands are already on the undo stack
        // when a test begins. Tests therefore compare stack positions with the one they find at
        // their start.
        for (int i = 0; i < 3; ++i) D.Run(Bar, "Add Group");
        ASSERT_EQ(Bar->GroupCount(), 3);
        const char* names[] = {"a", "b", "c"};
        // Only the object names change; the captions stay "ombrelGroup", "ombrelGroup_2" and
        // "ombrelGroup_3", which later checks rely on. It also frees the name "ombrelGroup", so
        // the next group inserted gets it again.
        for (int i = 0; i < 3; ++i) D.Form->cursor()->setWidgetProperty(Bar->GetGroup(i), "objectName", QString::fromLatin1(names[i]));
        D.Run(Bar->GetGroup(0), "Add Button");
        D.Run(Bar->GetGroup(1), "Select Group");
        ASSERT_EQ(Bar->ActiveGroup(), Bar->GetGroup(1));
        ASSERT_EQ(GroupNames(*Bar), (TNames{"a", "b", "c"}));
    }

    QWidget* Widget(int depth) {
        // Depth 1 is group c and not the expanded b, so a verb that used the bar's current group
        // instead of the chosen one would give a different order.
        return depth == 0 ? static_cast<QWidget*>(Bar)
               : depth == 1 ? static_cast<QWidget*>(Bar->GetGroup(2))
                            : static_cast<QWidget*>(Bar->GetGroup(0)->GetButton(0));
    }

    // The menu Designer shows: the widget's task actions, then what the form window's
    // announcement adds, as Designer's form windows announce it.
    std::vector<QString> Menu(QWidget* w, QMenu& menu) {
        // Widgets without verbs have no task menu extension, and the menu then begins with the
        // separator.
        if (QDesignerTaskMenuExtension* ext = D.TaskMenu(w)) menu.addActions(ext->taskActions());
        menu.addSeparator();
        // This item is in the menu before the signal is raised, so the expected lists can show
        // that the container verbs go in ahead of the separator and not at the end.
        menu.addAction(QStringLiteral("Designer's own"));
        // The direct connection makes the receivers run inside this call, so the menu is complete
        // when its texts are read below.
        EXPECT_TRUE(QMetaObject::invokeMethod(D.Form, "contextMenuRequested", Qt::DirectConnection,
                                              Q_ARG(QMenu*, &menu), Q_ARG(QWidget*, w)));
        std::vector<QString> texts;
        for (QAction* a : menu.actions()) texts.push_back(a->isSeparator() ? QStringLiteral("|") : a->text());
        return texts;
    }

public:
    // Opens the protected search to WithOrderDialog, which is a free function outside the fixture.
    QAction* FindAction(QMenu& menu, const QString& text) { return Find(menu, text); }

protected:
    // Searches the menu and one level of submenus in menu order, and the first match wins. A
    // missing text is recorded as a test failure and gives null.
    QAction* Find(QMenu& menu, const QString& text) {
        for (QAction* a : menu.actions()) {
            if (a->text() == text) return a;
            if (a->menu())
                for (QAction* sub : a->menu()->actions())
                    if (sub->text() == text) return sub;
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    // The bar as a reopened file shows it.
    TOmbrel* Reopened() {
        // The current contents are loaded into a second form window, so the result shows what was
        // saved and not the state of the live bar. It is null when no bar of that name is found.
        QDesignerFormWindowInterface* again = D.NewForm(D.Form->contents());
        return dynamic_cast<TOmbrel*>(again->mainContainer()->findChild<QWidget*>("ombrel"));
    }

    std::string Expanded() const { return Bar->ActiveGroup() ? Bar->ActiveGroup()->Name() : std::string(); }

    TDesigner D;
    TOmbrel* Bar = nullptr;
};

TEST_F(ContainerBar, TheContextMenuOffersTheContainerVerbsRightAfterTheEditorsVerbs) {
    struct Case {
        int Depth;
        std::vector<QString> Texts;
    };
    const QString insert = QStringLiteral("Insert Group"), order = QStringLiteral("Change Group Order...");
    // Only a group itself offers "Select Group". The button in a group still offers the verbs for
    // adding, and the two container verbs come last before the separator at each depth.
    for (const Case& c : {Case{0, {"Add Group", insert, order, "|", "Designer's own"}},
                          Case{1, {"Select Group", "Add Group", "Add Button", insert, order, "|", "Designer's own"}},
                          Case{2, {"Add Group", "Add Button", insert, order, "|", "Designer's own"}}}) {
        QMenu menu;
        EXPECT_EQ(Menu(Widget(c.Depth), menu), c.Texts) << "depth " << c.Depth;
        QAction* sub = Find(menu, insert);
        ASSERT_TRUE(sub && sub->menu());
        std::vector<QString> subTexts;
        for (QAction* a : sub->menu()->actions()) subTexts.push_back(a->text());
        EXPECT_EQ(subTexts, (std::vector<QString>{"Before Current Group", "After Current Group"}));
    }
    // Other widgets get nothing.
    QMenu menu;
    // The form's main container keeps just the separator and the plain item, so the announcement
    // adds nothing for widgets outside a bar.
    EXPECT_EQ(Menu(D.Form->mainContainer(), menu), (std::vector<QString>{"|", "Designer's own"}));
}

struct InsertCase {
    const char* Name;
    int Depth;  // chosen on 0 the bar (current: b, expanded), 1 group c, 2 the button in a
    bool After;
    // The names expected after the verb; the place of "ombrelGroup" among them is also the index
    // at which the test looks for the new group.
    TNames Order;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.Name; }

// ContainerBar already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring a second Test base.
class InsertGroupVerb : public ContainerBar, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertGroupVerb, PutsAnExpandedGroupBesideTheCurrentOneAsOneCommandSavedAsSeen) {
    const InsertCase& c = GetParam();
    QUndoStack* stack = D.Form->commandHistory();
    const int commands = stack->index();
    QMenu menu;
    Menu(Widget(c.Depth), menu);
    Find(menu, c.After ? QStringLiteral("After Current Group") : QStringLiteral("Before Current Group"))->trigger();

    EXPECT_EQ(GroupNames(*Bar), c.Order);
    // Creating, placing, captioning and expanding the group must all sit in one command, since the
    // single undo below has to take back the whole of it.
    EXPECT_EQ(stack->index(), commands + 1);
    EXPECT_EQ(stack->text(stack->index() - 1), "Insert Group");
    ASSERT_EQ(Bar->GroupCount(), 4);
    // For BarAfter the order is a, b, ombrelGroup, c, which gives index 2.
    const int at = static_cast<int>(std::find(c.Order.begin(), c.Order.end(), "ombrelGroup") - c.Order.begin());
    TOmbrelGroup* made = Bar->GetGroup(at);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "ombrelGroup");
    EXPECT_EQ(made->Caption(), "ombrelGroup");
    EXPECT_EQ(Bar->ActiveGroup(), made);
    EXPECT_EQ(Bar->currentIndex(), at);
    EXPECT_TRUE(D.Form->isManaged(made));
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(GroupNames(*again), c.Order);
        EXPECT_EQ(again->ActiveGroup()->Name(), "ombrelGroup");
        EXPECT_EQ(again->ActiveGroup()->Caption(), "ombrelGroup");
    }

    stack->undo();
    EXPECT_EQ(GroupNames(*Bar), (TNames{"a", "b", "c"}));
    // Inserting moved the expansion to the new group, so undo has to restore b as well as remove
    // the group.
    EXPECT_EQ(Expanded(), "b");
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(GroupNames(*again), (TNames{"a", "b", "c"}));
        EXPECT_EQ(again->ActiveGroup()->Name(), "b");
    }

    stack->redo();
    EXPECT_EQ(GroupNames(*Bar), c.Order);
    EXPECT_EQ(Expanded(), "ombrelGroup");
}

// Chosen on the bar, the verb works from the expanded b; chosen on a group or its button, from
// that group. BarAfter and GroupBefore therefore reach the same order from different neighbours,
// after b and before c.
INSTANTIATE_TEST_SUITE_P(
    Designer, InsertGroupVerb,
    ::testing::Values(InsertCase{"BarBefore", 0, false, {"a", "ombrelGroup", "b", "c"}},
                      InsertCase{"BarAfter", 0, true, {"a", "b", "ombrelGroup", "c"}},
                      InsertCase{"GroupBefore", 1, false, {"a", "b", "ombrelGroup", "c"}},
                      InsertCase{"LastGroupAfter", 1, true, {"a", "b", "c", "ombrelGroup"}},
                      InsertCase{"FirstGroupBeforeFromItsButton", 2, false, {"ombrelGroup", "a", "b", "c"}},
                      InsertCase{"FirstGroupAfterFromItsButton", 2, true, {"a", "ombrelGroup", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DesignerContainerVerbs, InsertOnAnEmptyBarGivesItsFirstGroupAndChangeOrderWaitsForTwo) {
    TDesigner d;
    TOmbrel* bar = d.DropBar();
    // The menu as the form window's announcement extends it.
    auto choose = [&](const QString& text) {
        QMenu menu;
        QMetaObject::invokeMethod(d.Form, "contextMenuRequested", Qt::DirectConnection, Q_ARG(QMenu*, &menu),
                                  Q_ARG(QWidget*, bar));
        for (QAction* a : menu.actions()) {
            // An item at the top level is only asked whether it is enabled, because triggering the
            // order item would open its modal dialog. Items in a submenu are triggered.
            if (a->text() == text) return a->isEnabled();
            if (a->menu())
                for (QAction* sub : a->menu()->actions())
                    if (sub->text() == text) {
                        sub->trigger();
                        return true;
                    }
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return false;
    };
    const QString order = QStringLiteral("Change Group Order...");
    EXPECT_FALSE(choose(order));
    choose(QStringLiteral("After Current Group"));
    ASSERT_EQ(bar->GroupCount(), 1);
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(0));
    EXPECT_FALSE(choose(order));
    choose(QStringLiteral("Before Current Group"));
    // The first group is the current one, so the new one goes ahead of it. Its name gets a suffix
    // because "ombrelGroup" is still taken here.
    EXPECT_EQ(GroupNames(*bar), (TNames{"ombrelGroup_2", "ombrelGroup"}));
    EXPECT_TRUE(choose(order));
    // Each insertion was a command of its own, so two undos lead back to the empty bar with no
    // active group.
    d.Form->commandHistory()->undo();
    d.Form->commandHistory()->undo();
    EXPECT_EQ(bar->GroupCount(), 0);
    EXPECT_EQ(bar->ActiveGroup(), nullptr);
}

// The dialog that "Change Group Order..." opens, worked by `steps` while it is shown, then
// closed with OK (or Cancel).
void WithOrderDialog(ContainerBar& test, QMenu& menu, const std::function<void(QDialog&)>& steps, bool ok) {
    QAction* action = test.FindAction(menu, QStringLiteral("Change Group Order..."));
    ASSERT_NE(action, nullptr);
    bool seen = false;
    // The timer has to be set before the trigger, which does not return while the dialog is open.
    // It fires inside the dialog's own event loop, where the captured locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Change Group Order");
        // A failed ASSERT in the steps only leaves the steps, so the dialog is still closed below
        // and the trigger can return.
        steps(*dialog);
        if (ok) dialog->accept();
        else dialog->reject();
    });
    action->trigger();
    // Without this check a dialog that never opened would leave the expectations in the steps
    // unrun.
    EXPECT_TRUE(seen);
}

TEST_F(ContainerBar, TheOrderDialogMovesRowsAndItsOrderIsOneCommandSavedAsSeen) {
    QUndoStack* stack = D.Form->commandHistory();
    const int commands = stack->index();
    const auto reorder = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("groupList");
        auto* up = dialog.findChild<QPushButton*>("upButton");
        auto* down = dialog.findChild<QPushButton*>("downButton");
        ASSERT_TRUE(list && up && down);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "ombrelGroup (a)");  // the caption the verb gave, and the name
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(up->isEnabled());
        EXPECT_TRUE(down->isEnabled());
        // The selection follows the row that is moved. The list goes from a, b, c to b, a, c here;
        // then c is selected and climbs through b, c, a to c, b, a.
        down->click();  // a below b
        list->setCurrentRow(2);  // c
        EXPECT_FALSE(down->isEnabled());
        up->click();
        up->click();  // c first: c, b, a
        EXPECT_FALSE(up->isEnabled());
        // Nothing changes until the order is taken.
        EXPECT_EQ(GroupNames(*Bar), (TNames{"a", "b", "c"}));
    };
    {
        QMenu menu;
        Menu(Bar, menu);
        // The first round ends with Cancel, so the same moves must leave neither a changed order
        // nor a command.
        WithOrderDialog(*this, menu, reorder, false);
    }
    EXPECT_EQ(GroupNames(*Bar), (TNames{"a", "b", "c"}));
    EXPECT_EQ(stack->index(), commands);
    {
        QMenu menu;
        // The second round opens the dialog from a group instead of the bar and ends with OK.
        Menu(Bar->GetGroup(0), menu);
        WithOrderDialog(*this, menu, reorder, true);
    }
    EXPECT_EQ(GroupNames(*Bar), (TNames{"c", "b", "a"}));
    EXPECT_EQ(stack->index(), commands + 1);
    EXPECT_EQ(stack->text(stack->index() - 1), "Change Group Order");
    EXPECT_EQ(Expanded(), "b");
    // Reversing three groups leaves b in the middle, so the index stays 1 along with the expanded
    // group.
    EXPECT_EQ(Bar->currentIndex(), 1);
    // Laid out in the new order: the headers run down from c.
    EXPECT_EQ(Bar->GetGroup(0)->Name(), "c");
    EXPECT_LT(Bar->GetGroup(0)->Top(), Bar->GetGroup(1)->Top());
    EXPECT_LT(Bar->GetGroup(1)->Top(), Bar->GetGroup(2)->Top());
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(GroupNames(*again), (TNames{"c", "b", "a"}));
        EXPECT_EQ(again->ActiveGroup()->Name(), "b");
        // The button was added to a, which is now last, so the group's contents have moved with
        // it.
        EXPECT_EQ(again->GetGroup(2)->ButtonCount(), 1);
    }
    stack->undo();
    EXPECT_EQ(GroupNames(*Bar), (TNames{"a", "b", "c"}));
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(GroupNames(*again), (TNames{"a", "b", "c"}));
    }
    stack->redo();
    EXPECT_EQ(GroupNames(*Bar), (TNames{"c", "b", "a"}));

    // OK on the order there already is no command.
    {
        QMenu menu;
        Menu(Bar, menu);
        WithOrderDialog(*this, menu, [](QDialog&) {}, true);
    }
    EXPECT_EQ(stack->index(), commands + 1);
}

TEST_F(ContainerBar, CurrentIndexAndCaptionAreEditedAsTheExpandedGroupsAndSavedThere) {
    QUndoStack* stack = D.Form->commandHistory();
    QDesignerPropertySheetExtension* sheet = D.Sheet(Bar);
    ASSERT_GE(sheet->indexOf("currentIndex"), 0);
    ASSERT_GE(sheet->indexOf("currentItemText"), 0);
    EXPECT_TRUE(sheet->isVisible(sheet->indexOf("currentItemText")));
    EXPECT_EQ(sheet->property(sheet->indexOf("currentIndex")).toInt(), 1);
    // This is the caption the verb gave b; the set-up renamed the object only.
    EXPECT_EQ(Bar->currentItemText(), "ombrelGroup_2");

    D.Form->cursor()->setWidgetProperty(Bar, "currentIndex", 2);
    EXPECT_EQ(Expanded(), "c");
    // The text goes to whichever group is expanded, so the index has to be changed first for it to
    // reach c.
    D.Form->cursor()->setWidgetProperty(Bar, "currentItemText", QStringLiteral("Contacts"));
    EXPECT_EQ(Bar->GetGroup(2)->Caption(), "Contacts");
    // The caption is saved with its group, not with the bar.
    const QString saved = D.Form->contents();
    // The property can be edited in the sheet but is not written for the bar; on reopening, the
    // text is read back from the caption of the expanded group.
    EXPECT_FALSE(saved.contains("currentItemText"));
    EXPECT_TRUE(saved.contains("<string>Contacts</string>"));
    {
        TOmbrel* again = Reopened();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->ActiveGroup()->Name(), "c");
        EXPECT_EQ(again->currentIndex(), 2);
        EXPECT_EQ(again->currentItemText(), "Contacts");
    }
    // The undos run in reverse: the first restores the caption of c, the second the current index
    // and with it the expansion of b.
    stack->undo();
    EXPECT_EQ(Bar->GetGroup(2)->Caption(), "ombrelGroup_3");
    stack->undo();
    EXPECT_EQ(Expanded(), "b");
}

// A bar dropped and left alone saves neither property: default values change no form.
TEST(DesignerContainerVerbs, ANewBarSavesNoCurrentIndex) {
    TDesigner d;
    TOmbrel* bar = d.DropBar();
    d.Run(bar, "Add Group");
    // With a single group the index is 0, which counts as the default and is therefore not
    // written.
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_FALSE(d.Form->contents().contains("currentIndex"));
    EXPECT_FALSE(d.Form->contents().contains("currentItemText"));
}

}  // namespace

namespace {

// A form made of a group alone (File > New offers the class, since Designer lists every
// container there): a group outside a bar has no verbs to run.
TEST(DesignerContainerVerbs, AGroupOutsideABarOffersNoVerbs) {
    TDesigner d;
    // The group is the top widget of this form, so it has no bar as a parent.
    QDesignerFormWindowInterface* fw = d.NewForm(QStringLiteral(
        "<ui version=\"4.0\"><class>G</class><widget class=\"TOmbrelGroup\" name=\"group\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>"
        "</property></widget></ui>"));
    QWidget* group = fw->mainContainer();
    ASSERT_NE(dynamic_cast<TOmbrelGroup*>(group), nullptr);
    EXPECT_EQ(d.TaskMenu(group), nullptr);
    QMenu menu;
    QMetaObject::invokeMethod(fw, "contextMenuRequested", Qt::DirectConnection, Q_ARG(QMenu*, &menu),
                              Q_ARG(QWidget*, group));
    // No plain item or separator was put in this menu beforehand, so a single added entry would
    // show.
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(ContainerBar, AVerbThatChangesNothingLeavesNoUndoEntry) {
    QUndoStack* stack = D.Form->commandHistory();
    const int count = stack->count();
    D.Run(Bar->GetGroup(1), "Select Group");  // expanded already
    EXPECT_EQ(stack->count(), count);
    // The index equals the count because nothing has been undone since the set-up, so there is
    // also nothing to redo.
    EXPECT_EQ(stack->index(), count);
    EXPECT_FALSE(stack->canRedo());
    // Selecting a collapsed group does add a command, which shows that the unchanged count above
    // comes from b being expanded already and not from a verb that never records.
    D.Run(Bar->GetGroup(0), "Select Group");
    EXPECT_EQ(stack->count(), count + 1);
}

}  // namespace

#endif

// Changes that Qt code makes behind the layer's back (QWidget::setParent, setGeometry, as a
// designer or a layout does) reach the layer as if made through it.

#include <gtest/gtest.h>

#include <QWidget>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/widgets/Form.h"

using namespace vcl;
using namespace ombrel;

namespace {

struct Tree {
    TForm* Form = new TForm(nullptr);
    TOmbrel* Bar = new TOmbrel(Form);
    Tree() {
        Bar->SetAlign(alNone);
        Bar->SetParent(Form);
        Bar->SetBounds(0, 0, 100, 200);
    }
    ~Tree() { delete Form; }
    TOmbrelGroup* Group() {
        auto* group = new TOmbrelGroup(Form);
        group->SetParent(Bar);
        return group;
    }
};

}  // namespace

TEST(QtSideParent, QtReparentingJoinsAndLeavesLayerContainers) {
    Tree tree;
    auto* group = new TOmbrelGroup(tree.Form);
    group->QWidget::setParent(tree.Bar);
    EXPECT_EQ(group->Parent(), tree.Bar);
    ASSERT_EQ(tree.Bar->GroupCount(), 1);
    EXPECT_EQ(tree.Bar->ActiveGroup(), group);
    EXPECT_EQ(group->BoundsRect(), Rect(2, 2, 98, 198));  // laid out by the bar
    EXPECT_TRUE(group->Visible());

    QWidget plain;
    group->QWidget::setParent(&plain);
    EXPECT_EQ(group->Parent(), nullptr);
    EXPECT_EQ(tree.Bar->GroupCount(), 0);
    EXPECT_EQ(tree.Bar->ActiveGroup(), nullptr);
    EXPECT_EQ(group->Bar(), nullptr);
    group->QWidget::setParent(nullptr);
    delete group;
}

TEST(QtSideParent, QtMoveBetweenLayerContainersTellsTheOldOneFirst) {
    Tree tree;
    auto* first = tree.Group();
    auto* second = tree.Group();
    auto* button = new TOmbrelButton(tree.Form);
    button->SetParent(first);
    button->QWidget::setParent(second);
    EXPECT_EQ(first->ButtonCount(), 0);
    ASSERT_EQ(second->ButtonCount(), 1);
    EXPECT_EQ(second->GetButton(0), button);
    EXPECT_EQ(button->Group(), second);
}

// Qt reports geometry of a shown widget at once (of a hidden one only when it is shown).
TEST(QtSideGeometry, GoesThroughTheLayoutGateInsideAContainer) {
    Tree tree;
    tree.Form->Show();
    auto* group = tree.Group();
    tree.Group();
    const TRect before = group->BoundsRect();
    group->setGeometry(10, 50, 40, 40);  // refused by the bar's layout gate
    EXPECT_EQ(group->BoundsRect(), before);
    EXPECT_EQ(group->geometry(), QRect(before.Left, before.Top, before.Width(), before.Height()));

    auto* a = new TOmbrelButton(tree.Form);
    a->SetParent(group);
    auto* b = new TOmbrelButton(tree.Form);
    b->SetParent(group);
    b->setGeometry(b->Left(), 0, b->Width(), b->Height());  // dragged above the first button
    EXPECT_EQ(group->GetButton(0), b);
    EXPECT_EQ(b->Top(), 25);
    EXPECT_EQ(b->geometry().top(), 25);
}

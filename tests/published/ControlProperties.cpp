// What the inherited published properties mean to a user of a control: popup menus, hints,
// Enabled, size constraints and anchors.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/widgets/Menus.h"

using namespace vcl;
using namespace ombrel;

namespace {

struct FormDeleter {
    void operator()(TForm* form) const { delete form; }
};

struct Fixture : ::testing::Test {
    // Everything the fixture builds names the form as its owner and goes with it, so the raw
    // pointers below only observe and are not deleted in a tear-down.
    std::unique_ptr<TForm, FormDeleter> Form{new TForm(nullptr)};
    TOmbrel* Bar = nullptr;
    TOmbrelGroup* Group = nullptr;
    TOmbrelButton* Button = nullptr;

    void SetUp() override {
        Bar = new TOmbrel(Form.get());
        Bar->SetParent(Form.get());
        Group = new TOmbrelGroup(Form.get());
        Group->SetParent(Bar);
        Button = new TOmbrelButton(Form.get());
        Button->SetParent(Group);
    }

    TPopupMenu* MenuWith(const std::string& caption, int* clicks) {
        auto* menu = new TPopupMenu(Form.get());
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(caption);
        // The item holds a pointer to the caller's counter, which is a local of the test body,
        // while the item lives as long as the form. It must not be clicked after the body has
        // returned.
        item->OnClick = [clicks](TComponent*) { ++*clicks; };
        menu->Add(item);
        return menu;
    }
};

using PopupMenus = Fixture;
using Hints = Fixture;
using EnabledState = Fixture;
using SizeConstraints = Fixture;

}  // namespace

TEST_F(PopupMenus, RightClickShowsTheMenuAndChoosingAnItemFiresIt) {
    int clicks = 0;
    Button->SetPopupMenu(MenuWith("Open", &clicks));
    Button->Perform(WM_RBUTTONDOWN, 0, PackPoint(50, 30));
    Button->Perform(WM_RBUTTONUP, 0, PackPoint(50, 30));
    // The menu is read after the release message has returned, so showing it must not block in a
    // loop of its own.
    QMenu* shown = Button->PopupMenu()->ShownMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    ASSERT_EQ(shown->actions().size(), 1);
    EXPECT_EQ(shown->actions()[0]->text(), "Open");
    shown->actions()[0]->trigger();
    EXPECT_EQ(clicks, 1);
    shown->close();
}

TEST_F(PopupMenus, LeftClickShowsNoMenuAndAControlWithoutOneUsesItsParents) {
    int clicks = 0;
    TPopupMenu* menu = MenuWith("Bar menu", &clicks);
    Bar->SetPopupMenu(menu);
    Button->Perform(WM_LBUTTONDOWN, 0, PackPoint(50, 30));
    Button->Perform(WM_LBUTTONUP, 0, PackPoint(50, 30));
    EXPECT_EQ(menu->ShownMenu(), nullptr);
    // Neither the button nor its group has a menu, so the search has to climb two levels to reach
    // the bar's.
    Button->Perform(WM_RBUTTONDOWN, 0, PackPoint(50, 30));
    Button->Perform(WM_RBUTTONUP, 0, PackPoint(50, 30));
    ASSERT_NE(menu->ShownMenu(), nullptr);
    menu->ShownMenu()->close();
}

TEST_F(PopupMenus, ADestroyedMenuReadsBackAsNone) {
    int clicks = 0;
    TPopupMenu* menu = MenuWith("Gone", &clicks);
    Button->SetPopupMenu(menu);
    delete menu;
    // The button has to forget the menu when it is destroyed; a pointer kept here would make the
    // right click below use freed memory.
    EXPECT_EQ(Button->PopupMenu(), nullptr);
    Button->Perform(WM_RBUTTONDOWN, 0, PackPoint(50, 30));
    Button->Perform(WM_RBUTTONUP, 0, PackPoint(50, 30));  // nothing to show, nothing fails
}

TEST_F(Hints, ShownAsTooltipsOnlyWhileShowHintIsInEffect) {
    Button->SetHint("Read mail");
    EXPECT_TRUE(Button->ParentShowHint());
    // No parent has switched hints on yet, so the inherited value is false and the tooltip stays
    // empty although a hint text is set.
    EXPECT_FALSE(Button->ShowHint());
    EXPECT_TRUE(Button->toolTip().isEmpty());
    Bar->SetShowHint(true);  // the group and the button follow their parents
    // Setting ShowHint explicitly ends the following of the parent, here for the bar and below for
    // the button.
    EXPECT_FALSE(Bar->ParentShowHint());
    EXPECT_TRUE(Group->ShowHint());
    EXPECT_TRUE(Button->ShowHint());
    EXPECT_EQ(Button->toolTip(), "Read mail");
    Button->SetShowHint(false);  // its own from now on
    EXPECT_FALSE(Button->ParentShowHint());
    EXPECT_TRUE(Button->toolTip().isEmpty());
    Bar->SetShowHint(true);
    // The bar's value alone does not reach the button, which still has its own false. Following
    // the parent again brings the tooltip back without setting the hint text anew.
    Button->SetParentShowHint(true);
    EXPECT_EQ(Button->toolTip(), "Read mail");
}

TEST_F(EnabledState, DisabledControlGetsNoMouseInput) {
    Form->Show();
    Group->SetCaption("G");
    auto* second = new TOmbrelGroup(Form.get());
    second->SetParent(Bar);
    ASSERT_EQ(Bar->ActiveGroup(), Group);
    second->SetEnabled(false);
    // The same click at the same point is sent twice with only Enabled changed in between. The
    // second one proves that the point does activate the group, so the first was stopped by the
    // disabled state and not by a miss.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Bar->ActiveGroup(), Group);
    second->SetEnabled(true);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Bar->ActiveGroup(), second);
}

TEST_F(SizeConstraints, KeepTheSizeWithinBounds) {
    Bar->SetAlign(alNone);
    // The values are minimum width and height, then maximum width and height. A request of 20x20
    // grows to 50x80, and one of 900x900 shrinks to 150x400.
    Bar->SetConstraints({50, 80, 150, 400});
    Bar->SetBounds(0, 0, 20, 20);
    EXPECT_EQ(Bar->Width(), 50);
    EXPECT_EQ(Bar->Height(), 80);
    Bar->SetBounds(0, 0, 900, 900);
    EXPECT_EQ(Bar->Width(), 150);
    EXPECT_EQ(Bar->Height(), 400);
    // Empty constraints set no limit, so the width of 900 is now taken as asked.
    Bar->SetConstraints({});
    Bar->SetBounds(0, 0, 900, 900);
    EXPECT_EQ(Bar->Width(), 900);
}

TEST(Anchors, KeepTheDistanceToTheAnchoredEdges) {
    std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
    auto* right = new TOmbrel(form.get());
    right->SetAlign(alNone);
    right->SetAnchors({akTop, akRight});
    right->SetParent(form.get());
    right->SetBounds(290, 10, 100, 200);
    auto* stretched = new TOmbrel(form.get());
    stretched->SetAlign(alNone);
    stretched->SetAnchors({akLeft, akTop, akBottom});
    stretched->SetParent(form.get());
    stretched->SetBounds(10, 10, 100, 280);
    // The form grows by 100 each way. The first bar keeps its 10 pixels to the right edge, so its
    // left goes from 290 to 390 at an unchanged width of 100. The second keeps its top at 10 and
    // its 10 pixels to the bottom edge, so its height goes from 280 to 380.
    form->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(right->BoundsRect(), Rect(390, 10, 490, 210));
    EXPECT_EQ(stretched->BoundsRect(), Rect(10, 10, 110, 390));
}

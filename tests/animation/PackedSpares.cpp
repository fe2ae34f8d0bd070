// Buttons whose surfaces outgrow the spare budget keep them packed: switching back and forth
// between two groups brings every button back into view without a paint, a button changed
// while out of view paints again, and what the window shows is what painting it anew shows.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <string>
#include <vector>

#include "animation/SlideBar.h"
#include "support/CountingButton.h"
#include "support/Pixels.h"

namespace animation_test {
namespace {

using testing_support::CountingButton;

// A shown 300 × 400 form with the demo's groups of 7, 4, 3 and 5 captioned buttons with icons.
struct PackedTree : SlideBar {
    PackedTree() : SlideBar(400, {7, 4, 3, 5}) { vcl::Application->ProcessMessages(); }

    void SwitchTo(int g) {
        bar->SetActive(groups[static_cast<size_t>(g)]);
        vcl::Application->ProcessMessages();
    }
    void ZeroPaints() {
        for (auto& column : buttons)
            for (CountingButton* button : column) button->paints = 0;
    }
    int Paints(int g) const {
        int paints = 0;
        for (const CountingButton* button : buttons[static_cast<size_t>(g)]) paints += button->paints;
        return paints;
    }
    // What the window shows after every control is painted anew.
    QImage Repainted() const {
        vcl::TCustomControl::InvalidateAll();
        form->repaint();
        return Screen();
    }
};

TEST(PackedSpares, ButtonsComeBackIntoViewWithoutAPaint) {
    PackedTree tree;
    tree.SwitchTo(3);
    tree.SwitchTo(0);  // every button has been on screen once
    int packed = 0;
    for (CountingButton* button : tree.buttons[3]) packed += button->HoldsPackedSurface();
    EXPECT_GT(packed, 0) << "the spare budget holds fewer surfaces than buttons";

    for (int trip = 0; trip < 2; ++trip) {
        tree.ZeroPaints();
        tree.SwitchTo(3);
        EXPECT_EQ(tree.Paints(3), 0) << "trip " << trip << ": the last group's buttons come back unpacked";
        tree.SwitchTo(0);
        EXPECT_EQ(tree.Paints(0), 0) << "trip " << trip << ": the first group's buttons come back unpacked";
    }
    const QImage shown = tree.Screen();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, tree.Repainted());
}

// Changed while packed and out of view: the packed pixels are no longer what a paint draws,
// so the button paints once as it comes back, and the window shows the new caption.
TEST(PackedSpares, AButtonChangedOutOfViewPaintsAgain) {
    PackedTree tree;
    tree.SwitchTo(3);
    tree.SwitchTo(0);
    tree.SwitchTo(3);
    CountingButton* changed = nullptr;
    for (CountingButton* button : tree.buttons[0])
        if (button->HoldsPackedSurface()) changed = button;
    ASSERT_TRUE(changed) << "no button of the first group is packed";
    changed->SetCaption("Renamed");
    EXPECT_FALSE(changed->HoldsPackedSurface());
    tree.ZeroPaints();
    tree.SwitchTo(0);
    EXPECT_EQ(changed->paints, 1);
    EXPECT_EQ(tree.Paints(0), 1);
    EXPECT_EQ(tree.Screen(), tree.Repainted());
}

// Packed spares leave the lists sound when their controls go, and a budget that is set
// counts surfaces as they are: nothing stays packed.
TEST(PackedSpares, DestroyedOrUnderASetBudgetNothingStaysPacked) {
    PackedTree tree;
    tree.SwitchTo(3);
    tree.SwitchTo(0);
    tree.SwitchTo(3);
    for (CountingButton*& button : tree.buttons[0])
        if (button->HoldsPackedSurface()) {
            delete button;
            button = nullptr;
        }
    std::erase(tree.buttons[0], nullptr);
    tree.SwitchTo(0);
    EXPECT_EQ(tree.Screen(), tree.Repainted());
    {
        testing_support::ScopedSpareBudget strict(64 * 1024);
        for (auto& column : tree.buttons)
            for (CountingButton* button : column) EXPECT_FALSE(button->HoldsPackedSurface());
        EXPECT_FALSE(tree.bar->HoldsPackedSurface());
        tree.SwitchTo(3);
        tree.SwitchTo(0);
        for (auto& column : tree.buttons)
            for (CountingButton* button : column) EXPECT_FALSE(button->HoldsPackedSurface());
        EXPECT_EQ(tree.Screen(), tree.Repainted());
    }
}

}  // namespace
}  // namespace animation_test

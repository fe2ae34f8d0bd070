// Buttons whose surfaces outgrow the spare budget keep them packed: switching back and forth
// between two groups brings every button back into view without a paint, a button changed
// while out of view paints again, and what the window shows is what painting it anew shows.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <string>
#include <vector>

#include "support/CountingButton.h"
#include "support/Pixels.h"

namespace animation_test {
namespace {

using testing_support::CountingButton;

// A shown 300 × 400 form with the demo's groups of 7, 4, 3 and 5 captioned buttons with icons.
struct PackedTree {
    PackedTree() {
        form = new vcl::TForm(nullptr);
        form->SetBounds(0, 0, 300, 400);
        auto* images = new vcl::TImageList(form);
        images->SetWidth(32);
        images->SetHeight(32);
        for (const Qt::GlobalColor colour : {Qt::transparent, Qt::darkGreen, Qt::darkRed}) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(colour);
            images->Add(image);
        }
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        bar->SetImages(images);
        for (int g = 0; g < 4; ++g) {
            auto* group = new ombrel::TOmbrelGroup(form);
            group->SetParent(bar);
            group->SetCaption("Group " + std::to_string(g));
            groups.push_back(group);
            buttons.emplace_back();
            static const int sizes[] = {7, 4, 3, 5};
            for (int b = 0; b < sizes[g]; ++b) {
                auto* button = new CountingButton(form);
                button->SetParent(group);
                button->SetCaption("Button " + std::to_string(b));
                button->SetImage(1 + b % 2);
                buttons.back().push_back(button);
            }
        }
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        vcl::Application->SetFramePacing(false);
        vcl::Application->ProcessMessages();
    }
    ~PackedTree() {
        vcl::Application->SetFramePacing(true);
        delete form;
    }
    PackedTree(const PackedTree&) = delete;
    PackedTree& operator=(const PackedTree&) = delete;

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
    QImage Screen() const {
        QPaintDevice* device = form->backingStore() ? form->backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image) return {};
        return static_cast<QImage*>(device)->copy();
    }
    // What the window shows after every control is painted anew.
    QImage Repainted() const {
        vcl::TCustomControl::InvalidateAll();
        form->repaint();
        return Screen();
    }

    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;
    std::vector<std::vector<CountingButton*>> buttons;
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

// Back-references across destruction: groups of a destroyed bar, buttons and arrows of a
// destroyed group, and the bar's image list.

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;
using ombrel::TOmbrelScroll;

// The platform frees a container's children with it, so the back-references are read as each
// member is destroyed.
struct WatchedGroup : TOmbrelGroup {
    WatchedGroup(vcl::TComponent* owner, std::vector<const TOmbrel*>& seen) : TOmbrelGroup(owner), barSeen(seen) {}
    ~WatchedGroup() override { barSeen.push_back(Bar()); }
    std::vector<const TOmbrel*>& barSeen;
};

struct WatchedButton : TOmbrelButton {
    WatchedButton(vcl::TComponent* owner, std::vector<const TOmbrelGroup*>& seen)
        : TOmbrelButton(owner), groupSeen(seen) {}
    ~WatchedButton() override { groupSeen.push_back(Group()); }
    std::vector<const TOmbrelGroup*>& groupSeen;
};

TEST(BarLifetime, DestroyingTheBarClearsEveryGroupsBar) {
    Tree tree;
    std::vector<const TOmbrel*> seen;
    for (int i = 0; i < 3; ++i) (new WatchedGroup(tree.form, seen))->SetParent(tree.bar);
    ASSERT_EQ(tree.bar->GroupCount(), 3);
    delete tree.bar;
    ASSERT_EQ(seen.size(), 3u);
    for (const TOmbrel* bar : seen) EXPECT_EQ(bar, nullptr);
}

TEST(BarLifetime, ClosingTheFormTearsDownTheWholeTree) {
    std::vector<const TOmbrel*> bars;
    std::vector<const TOmbrelGroup*> groups;
    {
        Tree tree(0, 200);
        for (int i = 0; i < 2; ++i) {
            auto* g = new WatchedGroup(tree.form, bars);
            g->SetParent(tree.bar);
            for (int j = 0; j < 3; ++j) (new WatchedButton(tree.form, groups))->SetParent(g);
            g->ScrollDown();
        }
    }
    EXPECT_EQ(bars, (std::vector<const TOmbrel*>{nullptr, nullptr}));
    EXPECT_EQ(groups, (std::vector<const TOmbrelGroup*>(6, nullptr)));
}

TEST(GroupLifetime, DestroyingAGroupFreesItsArrowsAndReleasesItsButtons) {
    Tree tree(2, 200);
    std::vector<const TOmbrelGroup*> seen;
    TOmbrelGroup* group = tree.groups[1];
    for (int i = 0; i < 3; ++i) (new WatchedButton(tree.form, seen))->SetParent(group);
    vcl::TGuard<TOmbrelScroll> up(group->ScrollUpArrow()), down(group->ScrollDownArrow());
    delete group;
    EXPECT_FALSE(up);
    EXPECT_FALSE(down);
    EXPECT_EQ(seen, (std::vector<const TOmbrelGroup*>(3, nullptr)));
    EXPECT_EQ(tree.bar->GroupCount(), 1);
}

// Destroyed without delete, the group must still leave its bar while it is a group.
TEST(GroupLifetime, GroupDestroyedWithoutDeleteLeavesItsBar) {
    Tree tree(1, 200);
    {
        TOmbrelGroup local(nullptr);
        local.SetParent(tree.bar);
        tree.bar->SetActive(&local);
        ASSERT_EQ(tree.bar->GroupCount(), 2);
    }
    EXPECT_EQ(tree.bar->GroupCount(), 1);
    EXPECT_EQ(tree.bar->ActiveGroup(), tree.groups[0]);
    tree.bar->UpdateGroups();
    EXPECT_EQ(BoxOf(tree.groups[0]), (Box{2, 2, 96, 196}));
}

// The layer tells a container of a removal from ~TControl when the control is not deleted, and
// by then the object is no longer a TOmbrelButton; the button leaves from its own destructor.
TEST(GroupLifetime, ButtonDestroyedWithoutDeleteLeavesItsGroup) {
    Tree tree(1, 200);
    {
        TOmbrelButton local(nullptr);
        local.SetParent(tree.groups[0]);
        ASSERT_EQ(tree.groups[0]->ButtonCount(), 1);
    }
    EXPECT_EQ(tree.groups[0]->ButtonCount(), 0);
}

TEST(GroupLifetime, AButtonThatLeavesHasNoGroup) {
    Tree tree(1, 200);
    TOmbrelButton* button = tree.AddButton(tree.groups[0]);
    EXPECT_EQ(button->Group(), tree.groups[0]);
    button->SetParent(tree.form);
    EXPECT_EQ(button->Group(), nullptr);
    EXPECT_EQ(tree.groups[0]->ButtonCount(), 0);
}

TEST(BarImages, DestroyedListLeavesImagesNilAndRepaints) {
    Tree tree(1);
    auto* images = new vcl::TImageList(tree.form);
    tree.bar->SetImages(images);
    EXPECT_EQ(tree.bar->Images(), images);
    tree.bar->Repaint();
    ASSERT_FALSE(tree.bar->PaintPending());
    delete images;
    EXPECT_EQ(tree.bar->Images(), nullptr);
    EXPECT_TRUE(tree.bar->PaintPending());
}

// The list is not compared: assigning it again repaints again.
TEST(BarImages, AssigningTheSameListAgainRepaints) {
    Tree tree(1);
    auto* images = new vcl::TImageList(tree.form);
    tree.bar->SetImages(images);
    tree.bar->Repaint();
    tree.bar->SetImages(images);
    EXPECT_TRUE(tree.bar->PaintPending());
    tree.bar->Repaint();
    tree.bar->SetImages(nullptr);
    EXPECT_EQ(tree.bar->Images(), nullptr);
    EXPECT_TRUE(tree.bar->PaintPending());
}

// A list owned elsewhere tells the bar nothing when it goes; the bar still never hands it out.
TEST(BarImages, ListOwnedElsewhereIsNotHandedOutAfterItIsGone) {
    Tree tree(1);
    auto* images = new vcl::TImageList(nullptr);
    tree.bar->SetImages(images);
    delete images;
    EXPECT_EQ(tree.bar->Images(), nullptr);
    TOmbrelButton* button = tree.AddButton(tree.groups[0]);
    button->SetImage(1);
    button->Repaint();
}

}  // namespace
}  // namespace layout_tests

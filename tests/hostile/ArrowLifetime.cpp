// Application code that deletes a group's scroll arrow, or takes it elsewhere: the group lives
// on without it, lays out without it and never touches it again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "HostileFixture.h"

using namespace hostile_test;
using namespace vcl;

namespace {

struct GroupWithButtons {
    GroupWithButtons() : form(NewForm()) {
        bar = new ombrel::TOmbrel(form.get());
        bar->SetParent(form.get());
        group = new ombrel::TOmbrelGroup(form.get());
        group->SetParent(bar);
        for (int i = 0; i < 8; ++i) (new ombrel::TOmbrelButton(form.get()))->SetParent(group);
        form->Show();
        QApplication::processEvents();
    }
    void LayOutAndPaint() {
        group->UpdateButtons();
        group->ScrollDown();
        group->ScrollUp();
        bar->UpdateGroups();
        (void)form->grab();
    }
    FormPtr form;
    ombrel::TOmbrel* bar;
    ombrel::TOmbrelGroup* group;
};

enum class Loss { DeleteDown, DeleteUp, DeleteBoth, MoveDownToTheForm };

struct LossCase {
    const char* Name;
    Loss What;
};

class ArrowLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(ArrowLost, GroupLaysOutWithoutItAndFreesOnlyWhatItStillHas) {
    GroupWithButtons tree;
    ombrel::TOmbrelScroll* down = tree.group->ScrollDownArrow();
    ombrel::TOmbrelScroll* up = tree.group->ScrollUpArrow();
    ASSERT_NE(down, nullptr);
    switch (GetParam().What) {
        case Loss::DeleteDown: delete down; break;
        case Loss::DeleteUp: delete up; break;
        case Loss::DeleteBoth: delete down; delete up; break;
        case Loss::MoveDownToTheForm: down->SetParent(tree.form.get()); break;
    }
    const bool upKept = GetParam().What == Loss::DeleteDown || GetParam().What == Loss::MoveDownToTheForm;
    const bool downKept = GetParam().What == Loss::DeleteUp;
    EXPECT_EQ(tree.group->ScrollUpArrow() != nullptr, upKept);
    EXPECT_EQ(tree.group->ScrollDownArrow() != nullptr, downKept);
    tree.LayOutAndPaint();
    EXPECT_EQ(tree.group->ButtonCount(), 8);
    if (GetParam().What == Loss::MoveDownToTheForm) {
        // The moved arrow is the form's child now and no longer scrolls the group.
        EXPECT_EQ(down->Parent(), tree.form.get());
        down->Perform(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(tree.group->TopIndex(), 0);
    }
    tree.form.reset();  // the form frees a moved arrow as its child, the group only what it still has
}

INSTANTIATE_TEST_SUITE_P(Hostile, ArrowLost,
                         ::testing::Values(LossCase{"DownDeleted", Loss::DeleteDown}, LossCase{"UpDeleted", Loss::DeleteUp},
                                           LossCase{"BothDeleted", Loss::DeleteBoth},
                                           LossCase{"DownMovedToTheForm", Loss::MoveDownToTheForm}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

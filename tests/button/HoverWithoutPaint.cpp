// Hot tracking draws only the feedback: walking the pointer down a column of buttons that are
// already on screen runs no paint cycle, calls no Paint and makes no surface anew.

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include <ombrel/Ombrel.h>
#include "support/CountingButton.h"

namespace button_test {
namespace {

using testing_support::CountingButton;

struct Walk {
    const char* name;
    int buttons;  // in one expanded group, all on screen
};
void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

class HoverWithoutPaint : public testing::TestWithParam<Walk> {};

TEST_P(HoverWithoutPaint, WalkingDownTheColumnPaintsNothing) {
    const int count = GetParam().buttons;
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(0, 0, 300, 25 + 60 * count + 20);
    auto* images = new vcl::TImageList(form);
    images->SetWidth(32);
    images->SetHeight(32);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    images->Add(image);
    images->Add(image);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    bar->SetImages(images);
    auto* group = new ombrel::TOmbrelGroup(form);
    group->SetParent(bar);
    std::vector<CountingButton*> column;
    for (int i = 0; i < count; ++i) {
        auto* button = new CountingButton(form);
        button->SetParent(group);
        button->SetCaption("Button " + std::to_string(i));
        button->SetImage(1);
        column.push_back(button);
    }
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    vcl::Application->ProcessMessages();
    for (CountingButton* button : column) ASSERT_LE(button->Top() + button->Height(), group->Height());

    const QPoint spot(column[0]->Width() / 2, 20);
    // Once down the column, so every button has been hot before what is counted.
    for (CountingButton* button : column) {
        QTest::mouseMove(button, spot);
        vcl::Application->ProcessMessages();
    }
    QTest::mouseMove(form, QPoint(250, 10));
    vcl::Application->ProcessMessages();

    std::vector<int> cycles, paints;
    for (CountingButton* button : column) {
        cycles.push_back(button->PaintCount());
        paints.push_back(button->paints);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (CountingButton* button : column) {
            QTest::mouseMove(button, spot);
            vcl::Application->ProcessMessages();
            EXPECT_TRUE(button->Hot());
        }
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(column[i]->PaintCount(), cycles[i]) << "paint cycles of button " << i;
        EXPECT_EQ(column[i]->paints, paints[i]) << "Paint calls of button " << i;
    }
    delete form;
}

INSTANTIATE_TEST_SUITE_P(Columns, HoverWithoutPaint,
                         testing::Values(Walk{"ThreeButtons", 3}, Walk{"SixButtons", 6}, Walk{"TenButtons", 10}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace button_test

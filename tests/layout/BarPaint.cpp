// The bar's own surface: its colour inside a 2-pixel sunken frame of fixed colours, nothing of
// its groups.

#include "Tree.h"

namespace layout_tests {
namespace {

using testing_support::ColorName;
using testing_support::PixelAt;
using vcl::TColor;

// The frame as the pixels are described: black top-left inner lines, a white outer bottom row
// and right column, silver inner bottom row and right column; row 0 and the rest of column 0
// show the background.
TColor ExpectedFramePixel(int x, int y, int w, int h, TColor background) {
    if (y == 1 && x >= 1 && x <= w - 3) return vcl::clBlack;
    if (x == 1 && y >= 1 && y <= h - 3) return vcl::clBlack;
    if (y == h - 1) return vcl::clWhite;
    if (x == w - 1 && y >= 1) return vcl::clWhite;
    if (y == h - 2 && x >= 1 && x <= w - 2) return vcl::clSilver;
    if (x == w - 2 && y >= 1 && y <= h - 2) return vcl::clSilver;
    return vcl::ColorToRGB(background);
}

struct FrameCase {
    const char* name;
    int width, height;
    TColor color;
    int groups;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class BarFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BarFrame, EveryPixel) {
    const FrameCase& c = GetParam();
    Tree tree(c.groups);
    tree.bar->SetAlign(vcl::alNone);
    tree.bar->SetBounds(0, 0, c.width, c.height);
    if (c.color != vcl::clInactiveCaption) tree.bar->SetColor(c.color);
    tree.bar->Repaint();
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const TColor want = ExpectedFramePixel(x, y, c.width, c.height, c.color);
            const TColor got = PixelAt(*tree.bar, x, y);
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << ColorName(got) << ", expected "
                              << ColorName(want);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarFrame,
                         ::testing::Values(FrameCase{"DefaultEmptyBar", 100, 200, vcl::clInactiveCaption, 0},
                                           FrameCase{"WithGroupsUnderneath", 100, 200, vcl::clInactiveCaption, 3},
                                           FrameCase{"OwnColour", 63, 41, vcl::clTeal, 1},
                                           FrameCase{"Smallest", 4, 4, vcl::clRed, 0}),
                         CaseName<FrameCase>);

TEST(BarPaint, DefaultColourIsInactiveCaption) {
    Tree tree;
    EXPECT_EQ(tree.bar->Color(), vcl::clInactiveCaption);
    tree.bar->Repaint();
    EXPECT_PIXEL(*tree.bar, 50, 100, vcl::clGray);
}

TEST(BarPaint, DockedFrameFollowsTheFullClientHeight) {
    Tree tree(1, 300);
    tree.bar->Repaint();
    EXPECT_PIXEL(*tree.bar, 1, 297, vcl::clBlack);
    EXPECT_PIXEL(*tree.bar, 1, 298, vcl::clSilver);
    EXPECT_PIXEL(*tree.bar, 50, 299, vcl::clWhite);
}

}  // namespace
}  // namespace layout_tests

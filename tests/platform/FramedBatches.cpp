// A batch whose lines all lie on the border of what it drew tells its target so (DrawnAsFrame, as
// it reports), so that the target may show the border alone; any other drawing in it (a line
// inside, a fill, more pieces than it notes) is a rectangle as before, and so is drawing outside
// a batch.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "ombrel/platform/graphics/Canvas.h"

namespace platform_tests {
namespace {

using namespace vcl;

class TFrameTarget : public ICanvasTarget {
public:
    TFrameTarget() : Image(40, 30, QImage::Format_RGB32) { Image.fill(0xFF00FF00u); }
    QImage* AcquireSurface() override { return &Image; }
    void SurfaceDrawn(const TRect& where) override { Reports.push_back({where, Canvas && Canvas->DrawnAsFrame()}); }
    TCanvas* Canvas = nullptr;
    struct Report {
        TRect where;
        bool framed;
    };
    QImage Image;
    std::vector<Report> Reports;
};

void Path(TCanvas& canvas, TPoint start, std::initializer_list<TPoint> to) {
    canvas.MoveTo(start.X, start.Y);
    for (const TPoint& p : to) canvas.LineTo(p.X, p.Y);
}

struct FrameCase {
    const char* name;
    std::function<void(TCanvas&)> draw;  // inside one batch
    TRect where;
    bool framed;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

const FrameCase FrameCases[] = {
    // The button's outline: up the left edge, right along the top, down, back along the bottom.
    {"Outline", [](TCanvas& c) { Path(c, {3, 20}, {{3, 2}, {20, 2}, {20, 20}, {3, 20}}); }, Rect(3, 2, 21, 21), true},
    {"ThreeSides", [](TCanvas& c) { Path(c, {3, 20}, {{3, 2}, {20, 2}, {20, 20}}); }, Rect(3, 2, 21, 21), true},
    {"OneLine", [](TCanvas& c) { Path(c, {3, 5}, {{30, 5}}); }, Rect(3, 5, 30, 6), true},
    {"ALineInside",
     [](TCanvas& c) {
         Path(c, {3, 20}, {{3, 2}, {20, 2}});
         Path(c, {10, 4}, {{10, 15}});
     },
     Rect(3, 2, 20, 21), false},
    {"AFillBeside",
     [](TCanvas& c) {
         Path(c, {3, 20}, {{3, 2}, {20, 2}});
         c.Brush()->SetColor(clRed);
         c.FillRect(Rect(18, 18, 22, 22));
     },
     Rect(3, 2, 22, 22), false},
    // Each on the border, but one more than the batch notes.
    {"FivePieces", [](TCanvas& c) { Path(c, {3, 20}, {{3, 2}, {20, 2}, {20, 20}, {3, 20}, {3, 25}}); },
     Rect(3, 2, 21, 25), false},
    {"ADiagonal", [](TCanvas& c) { Path(c, {3, 3}, {{12, 12}}); }, Rect(3, 3, 12, 12), false},
};

class FramedBatch : public testing::TestWithParam<FrameCase> {};

TEST_P(FramedBatch, ReportsAFrameOnlyWhenEveryPieceLiesOnTheBorder) {
    const FrameCase& c = GetParam();
    TFrameTarget target;
    TCanvas canvas(&target);
    target.Canvas = &canvas;
    canvas.Pen()->SetColor(clBlack);
    {
        const TCanvas::TBatch batch(canvas);
        c.draw(canvas);
    }
    ASSERT_EQ(target.Reports.size(), 1u);
    const TRect& where = target.Reports[0].where;
    EXPECT_EQ(where.Left, c.where.Left);
    EXPECT_EQ(where.Top, c.where.Top);
    EXPECT_EQ(where.Right, c.where.Right);
    EXPECT_EQ(where.Bottom, c.where.Bottom);
    EXPECT_EQ(target.Reports[0].framed, c.framed);
}

INSTANTIATE_TEST_SUITE_P(Batches, FramedBatch, testing::ValuesIn(FrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// An inner batch hands its rectangle to the outer one, which tells by it alone: a frame drawn
// inside another batch is reported as the square it spans.
TEST(FramedBatch, AFrameInsideAnotherBatchIsItsSquare) {
    TFrameTarget target;
    TCanvas canvas(&target);
    target.Canvas = &canvas;
    canvas.Pen()->SetColor(clBlack);
    {
        const TCanvas::TBatch outer(canvas);
        const TCanvas::TBatch inner(canvas);
        Path(canvas, {3, 20}, {{3, 2}, {20, 2}, {20, 20}, {3, 20}});
    }
    ASSERT_EQ(target.Reports.size(), 1u);
    EXPECT_FALSE(target.Reports[0].framed);
}

// Lines outside a batch report themselves, as before.
TEST(FramedBatch, LinesOutsideABatchReportTheirRectangles) {
    TFrameTarget target;
    TCanvas canvas(&target);
    target.Canvas = &canvas;
    canvas.Pen()->SetColor(clBlack);
    Path(canvas, {3, 20}, {{3, 2}, {20, 2}});
    ASSERT_EQ(target.Reports.size(), 2u);
    EXPECT_FALSE(target.Reports[0].framed);
    EXPECT_FALSE(target.Reports[1].framed);
}

}  // namespace
}  // namespace platform_tests

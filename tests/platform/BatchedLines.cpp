// Lines drawn in one batch look the surface's rows up once: they must light the same pixels,
// and the batch must report what the lines report one by one, on any part of a drawing, at
// any ratio and for any slope; drawn a second time, over themselves, likewise (a path whose
// lines cross in other colours changes its crossings again).

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <vector>

#include "ombrel/platform/graphics/Canvas.h"

namespace platform_tests {
namespace {

using namespace vcl;

// A surface showing the part of a drawing that starts at `offset`, at `ratio`, noting reports.
class TLinesTarget : public ICanvasTarget {
public:
    TLinesTarget(QPoint offset, qreal ratio) : Image(int(24 * ratio), int(16 * ratio), QImage::Format_RGB32) {
        Image.fill(0xFF00FF00u);
        Image.setDevicePixelRatio(ratio);
        Image.setOffset(offset);
    }
    QImage* AcquireSurface() override { return &Image; }
    void SurfaceDrawn(const TRect& where) override { Reports.push_back(where); }
    QImage Image;
    std::vector<TRect> Reports;
};

struct Segment {
    TPoint to;
    TColor color;
};

struct Path {
    const char* name;
    QPoint offset;
    qreal ratio;
    TPoint start;
    std::vector<Segment> segments;
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

const Path Paths[] = {
    {"OutlineRaised", {0, 0}, 1.0, {3, 13}, {{{3, 2}, clSilver}, {{20, 2}, clSilver}, {{20, 13}, clBlack}, {{3, 13}, clBlack}}},
    {"OutlineOnAPartShownFromElsewhere", {-6, 4}, 1.0, {-2, 18},
     {{{-2, 5}, clSilver}, {{12, 5}, clSilver}, {{12, 18}, clBlack}, {{-2, 18}, clBlack}}},
    {"OverEveryEdge", {0, 0}, 1.0, {-5, 3},
     {{{30, 3}, clRed}, {{30, -4}, clRed}, {{22, -4}, clBlue}, {{22, 20}, clBlue}, {{INT_MIN, 20}, clRed}}},
    {"FromTheIntLimits", {0, 0}, 1.0, {INT_MAX, 7}, {{{INT_MIN, 7}, clRed}, {{INT_MIN, INT_MAX}, clBlue}}},
    {"MissingTheSurface", {0, 0}, 1.0, {2, 40}, {{{20, 40}, clRed}, {{30, 40}, clBlue}, {{30, 2}, clRed}}},
    {"WithDiagonals", {0, 0}, 1.0, {1, 1}, {{{15, 9}, clRed}, {{15, 2}, clBlue}, {{4, 12}, clRed}}},
    {"AtRatioTwo", {0, 0}, 2.0, {3, 13}, {{{3, 2}, clSilver}, {{20, 2}, clSilver}, {{20, 13}, clBlack}, {{3, 13}, clBlack}}},
    {"AtARatioBetween", {0, 0}, 1.5, {2, 12}, {{{2, 3}, clSilver}, {{17, 3}, clBlack}, {{17, 12}, clBlack}}},
};

void Draw(TCanvas& canvas, const Path& path) {
    canvas.MoveTo(path.start.X, path.start.Y);
    for (const Segment& s : path.segments) {
        canvas.Pen()->SetColor(s.color);
        canvas.LineTo(s.to.X, s.to.Y);
    }
}

// The bounding rectangle of reports, empty when there are none.
TRect Bounds(const std::vector<TRect>& reports) {
    if (reports.empty()) return {};
    TRect r = reports[0];
    for (const TRect& o : reports) r = Rect(std::min(r.Left, o.Left), std::min(r.Top, o.Top),
                                            std::max(r.Right, o.Right), std::max(r.Bottom, o.Bottom));
    return r;
}

class BatchedLines : public testing::TestWithParam<Path> {};

TEST_P(BatchedLines, LightAndReportWhatTheSameLinesDoOneByOne) {
    const Path& path = GetParam();
    TLinesTarget single(path.offset, path.ratio), batched(path.offset, path.ratio);
    TCanvas one(&single), many(&batched);
    for (int pass = 0; pass < 2; ++pass) {
        single.Reports.clear();
        batched.Reports.clear();
        Draw(one, path);
        {
            const TCanvas::TBatch batch(many);
            Draw(many, path);
            EXPECT_TRUE(batched.Reports.empty()) << "a batch reports when it ends";
        }
        ASSERT_EQ(batched.Image, single.Image) << "pass " << pass;
        if (single.Reports.empty()) {
            EXPECT_TRUE(batched.Reports.empty()) << "pass " << pass;
            continue;
        }
        ASSERT_EQ(batched.Reports.size(), 1u) << "pass " << pass;
        EXPECT_EQ(batched.Reports[0], Bounds(single.Reports)) << "pass " << pass;
        EXPECT_EQ(many.PenPos(), one.PenPos());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BatchedLines, testing::ValuesIn(Paths),
                         [](const testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

// A batch's lines write to the rows of the surface it holds, also when a line before them in
// the batch had the surface detached from a copy made outside: the copy keeps its pixels.
TEST(BatchedLinesSurface, ACopyOfTheSurfaceKeepsItsPixels) {
    TLinesTarget target({0, 0}, 1.0);
    const QImage before = target.Image;  // shares the pixels until the canvas writes
    TCanvas canvas(&target);
    canvas.Pen()->SetColor(clRed);
    {
        const TCanvas::TBatch batch(canvas);
        canvas.MoveTo(1, 1);
        canvas.LineTo(10, 1);
        canvas.LineTo(10, 8);
    }
    EXPECT_EQ(before.pixel(5, 1) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(target.Image.pixel(5, 1) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(target.Image.pixel(10, 4) & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
}  // namespace platform_tests

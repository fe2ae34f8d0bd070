// Drawing outside the paint cycle reaches the window as the part it changed: what the window
// shows is the surface either way, and Qt is asked to update only the drawn rectangle, the
// whole control when its surface was made anew, nothing when no pixel changed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <climits>
#include <cstdint>
#include <vector>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"
#include "support/Pixels.h"
#include "support/Pump.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Fills itself with Face and notes the rectangle of every paint event Qt sends it.
class TBlitProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor Face = clLime;
    std::vector<QRect> Blits;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Face);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
    void paintEvent(QPaintEvent* event) override {
        Blits.push_back(event->region().boundingRect());
        TCustomControl::paintEvent(event);
    }
};

using testing_support::Pump;

struct Drawing {
    const char* name;
    void (*draw)(TCanvas&);
    QRect drawn;  // what the drawing changed, in the control's pixels
    bool lines;   // lines drawn over themselves change nothing; a fill is sent again
};

void PrintTo(const Drawing& d, std::ostream* os) { *os << d.name; }

const Drawing Drawings[] = {
    {"LineAcross", [](TCanvas& c) { c.MoveTo(5, 10); c.LineTo(45, 10); }, QRect(5, 10, 40, 1), true},
    {"LineUpwards", [](TCanvas& c) { c.MoveTo(20, 30); c.LineTo(20, 4); }, QRect(20, 5, 1, 26), true},
    {"Diagonal", [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(12, 7); }, QRect(2, 2, 10, 6), true},
    {"Rectangle", [](TCanvas& c) { c.Brush()->SetColor(clRed); c.FillRect(Rect(30, 20, 38, 26)); }, QRect(30, 20, 8, 6), false},
    {"RectangleOverTheEdge", [](TCanvas& c) { c.Brush()->SetColor(clRed); c.FillRect(Rect(50, 35, 90, 60)); },
     QRect(50, 35, 10, 5), false},
    {"OutlineAsOneBatch",
     [](TCanvas& c) {
         const TCanvas::TBatch batch(c);
         c.MoveTo(10, 30);
         c.LineTo(10, 5);
         c.LineTo(40, 5);
         c.LineTo(40, 30);
         c.LineTo(10, 30);
     },
     QRect(10, 5, 31, 26), true},
};

class PartialBlit : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 120);
        probe = new TBlitProbe(form);
        probe->SetBounds(20, 30, 60, 40);
        probe->SetParent(form);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Pump();
        probe->Blits.clear();
    }
    void TearDown() override { delete form; }

    // The colour the window shows at a pixel of the probe.
    QRgb Shown(int x, int y) const {
        const QImage* shown = testing_support::BackingImage(form);
        if (!shown) return 0;
        return shown->pixel(probe->mapTo(form, QPoint(x, y))) & 0xFFFFFF;
    }

    TForm* form = nullptr;
    TBlitProbe* probe = nullptr;
};

// What the window shows is the surface, all of it, while only the drawn part was sent.
TEST_P(PartialBlit, TheWindowShowsTheSurfaceAfterABlitOfWhatWasDrawn) {
    const Drawing& drawing = GetParam();
    probe->Canvas()->Pen()->SetColor(clBlack);
    drawing.draw(*probe->Canvas());
    Pump();
    ASSERT_EQ(probe->Blits.size(), 1u);
    EXPECT_TRUE(drawing.drawn.contains(probe->Blits[0])) << "blitted " << probe->Blits[0].x() << ","
                                                          << probe->Blits[0].y() << " " << probe->Blits[0].width()
                                                          << "x" << probe->Blits[0].height();
    EXPECT_TRUE(probe->Blits[0].contains(drawing.drawn));
    const QImage& surface = probe->Surface();
    for (int y = 0; y < probe->Height(); ++y)
        for (int x = 0; x < probe->Width(); ++x)
            ASSERT_EQ(Shown(x, y), surface.pixel(x, y) & 0xFFFFFF) << "at " << x << "," << y;

    // The same lines again change no pixel and send nothing.
    probe->Blits.clear();
    drawing.draw(*probe->Canvas());
    Pump();
    EXPECT_EQ(probe->Blits.empty(), drawing.lines);
}

INSTANTIATE_TEST_SUITE_P(Drawings, PartialBlit, testing::ValuesIn(Drawings),
                         [](const testing::TestParamInfo<Drawing>& info) { return std::string(info.param.name); });

// A surface given up and painted anew for drawing outside the cycle may differ from what the
// window shows (here the face changed without an Invalidate): the whole control goes, so the
// window shows the new face, as a full blit always did.
TEST_F(PartialBlit, AFreshSurfaceIsSentWhole) {
    testing_support::ScopedSpareBudget noSpares(0);
    ASSERT_FALSE(probe->HoldsSurface());
    probe->Face = clYellow;
    probe->Canvas()->Pen()->SetColor(clBlack);
    probe->Canvas()->MoveTo(5, 20);
    probe->Canvas()->LineTo(45, 20);
    Pump();
    ASSERT_EQ(probe->Blits.size(), 1u);
    EXPECT_EQ(probe->Blits[0], probe->rect());
    EXPECT_EQ(Shown(1, 1), 0xFFFF00u) << "the new face";
    EXPECT_EQ(Shown(10, 20), 0x000000u) << "the line";
}

// Drawing in several batches of one canvas, nested, reaches the target once, for all of it.
TEST_F(PartialBlit, NestedBatchesReportOnceForAllTheyDrew) {
    TCanvas& canvas = *probe->Canvas();
    canvas.Pen()->SetColor(clBlack);
    {
        const TCanvas::TBatch outer(canvas);
        canvas.MoveTo(5, 5);
        canvas.LineTo(15, 5);
        {
            const TCanvas::TBatch inner(canvas);
            canvas.MoveTo(30, 20);
            canvas.LineTo(30, 35);
        }
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(Rect(50, 2, 52, 4));
    }
    Pump();
    ASSERT_EQ(probe->Blits.size(), 1u);
    EXPECT_EQ(probe->Blits[0], QRect(QPoint(5, 2), QPoint(51, 34)));
    EXPECT_EQ(Shown(30, 34), 0x000000u);
    EXPECT_EQ(Shown(51, 3), 0xFF0000u);
    EXPECT_EQ(Shown(20, 20), 0x00FF00u) << "the face between them";
}

// A straight line reports exactly the pixels it changed on the surface, whatever part of the
// drawing the surface shows (a control's visible part starts at its offset) and however far
// its ends lie; drawn again it changes and reports nothing.
class TPartTarget : public ICanvasTarget {
public:
    explicit TPartTarget(QPoint offset) : Image(20, 12, QImage::Format_RGB32) {
        Image.fill(0xFF00FF00u);
        Image.setOffset(offset);
    }
    QImage* AcquireSurface() override { return &Image; }
    void SurfaceDrawn(const TRect& where) override { Reports.push_back(where); }
    QImage Image;
    std::vector<TRect> Reports;
};

struct StraightLine {
    const char* name;
    QPoint offset;  // the drawing's point the surface's first pixel shows
    TPoint from, to;
};

void PrintTo(const StraightLine& l, std::ostream* os) { *os << l.name; }

const StraightLine StraightLineCases[] = {
    {"AcrossTheMiddle", {0, 0}, {3, 4}, {15, 4}},
    {"LeftwardsOnAPartShownFromElsewhere", {-7, 30}, {10, 35}, {-20, 35}},
    {"DownOverBothEdges", {5, -3}, {9, INT_MIN}, {9, INT_MAX}},
    {"LeftwardsFromTheIntLimit", {0, 0}, {INT_MAX, 3}, {INT_MIN, 3}},
    {"LeftwardsEndingOnThePart", {-7, 30}, {10, 33}, {-3, 33}},
    {"UpFromBelow", {100, 200}, {119, 250}, {119, 190}},
    {"UpEndingOnThePart", {100, 200}, {105, 211}, {105, 203}},
    {"AlongTheLastRowLeftwards", {0, 0}, {25, 11}, {-1, 11}},
    {"OnTheRowBelowTheSurface", {0, 0}, {0, 12}, {20, 12}},
    {"DownTheColumnRightOfIt", {-3, 0}, {17, 0}, {17, 12}},
    {"EndingWhereTheSurfaceStarts", {0, 0}, {-5, 2}, {0, 2}},
    {"StartingOnItsLastPixel", {0, 0}, {19, 6}, {30, 6}},
};

class StraightLines : public ::testing::TestWithParam<StraightLine> {};

TEST_P(StraightLines, LightAndReportExactlyTheirPixelsOnTheSurface) {
    const StraightLine& line = GetParam();
    TPartTarget target(line.offset);
    TCanvas canvas(&target);
    canvas.Pen()->SetColor(clBlack);
    // The start is lit and the end is not.
    const bool across = line.from.Y == line.to.Y;
    const int64_t a = across ? line.from.X : line.from.Y, b = across ? line.to.X : line.to.Y;
    const int64_t first = a < b ? a : b + 1, last = a < b ? b - 1 : a;
    const auto onLine = [&](int64_t x, int64_t y) {
        const int64_t along = across ? x : y, at = across ? y : x;
        return at == (across ? line.from.Y : line.from.X) && along >= first && along <= last;
    };
    QRect lit;
    for (int y = 0; y < target.Image.height(); ++y)
        for (int x = 0; x < target.Image.width(); ++x)
            if (onLine(int64_t{x} + line.offset.x(), int64_t{y} + line.offset.y()))
                lit |= QRect(line.offset.x() + x, line.offset.y() + y, 1, 1);
    for (int pass = 0; pass < 2; ++pass) {
        canvas.MoveTo(line.from.X, line.from.Y);
        canvas.LineTo(line.to.X, line.to.Y);
        for (int y = 0; y < target.Image.height(); ++y)
            for (int x = 0; x < target.Image.width(); ++x)
                ASSERT_EQ(target.Image.pixel(x, y) & 0xFFFFFFu,
                          onLine(int64_t{x} + line.offset.x(), int64_t{y} + line.offset.y()) ? 0u : 0x00FF00u)
                    << "pass " << pass << " at " << x << "," << y;
    }
    if (lit.isEmpty()) {
        EXPECT_TRUE(target.Reports.empty());
    } else {
        ASSERT_EQ(target.Reports.size(), 1u) << "the second pass changed nothing and reports nothing";
        EXPECT_EQ(target.Reports[0], Rect(lit.left(), lit.top(), lit.right() + 1, lit.bottom() + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StraightLines, testing::ValuesIn(StraightLineCases),
                         [](const testing::TestParamInfo<StraightLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_tests

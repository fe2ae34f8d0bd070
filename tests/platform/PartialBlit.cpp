// Drawing outside the paint cycle reaches the window as the part it changed: what the window
// shows is the surface either way, and Qt is asked to update only the drawn rectangle, the
// whole control when its surface was made anew, nothing when no pixel changed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>
#include <vector>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"
#include "support/Pixels.h"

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

void Pump() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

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
        const QPaintDevice* device = form->backingStore() ? form->backingStore()->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image) return 0;
        const QPoint at = probe->mapTo(form, QPoint(x, y));
        return static_cast<const QImage*>(device)->pixel(at) & 0xFFFFFF;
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

}  // namespace
}  // namespace platform_tests

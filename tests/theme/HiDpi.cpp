// Surfaces at the device pixel ratio, drawn in logical pixels: pixel rules per logical pixel,
// text and images at device resolution, a new ratio painted anew. The ratio is the control's
// own here; the layout and animation suites also run whole under QT_SCALE_FACTOR 2 and 1.5.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <QApplication>
#include <QPainter>

#include "ombrel/platform/graphics/Surface.h"
#include "ombrel/platform/graphics/User32.h"
#include "support/Pixels.h"

namespace theme_tests {
namespace {

using namespace vcl;

// A control class held at a ratio the test chooses instead of its window's.
template <class Control>
class AtRatio : public Control {
public:
    using Control::Control;
    qreal Ratio = 1.0;

protected:
    qreal SurfaceRatio() const override { return Ratio; }
};

// Fills, a line, a pixel and an edge, the rules the controls' pictures are made of.
class Sketch : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->MoveTo(3, 1);
        Canvas()->LineTo(3, 9);  // column 3, rows 1 to 8
        Canvas()->SetPixel(7, 7, clRed);
        TRect r = Rect(10, 10, 20, 20);
        DrawEdge(Canvas()->Handle(), &r, EDGE_RAISED, BF_RECT);
    }
};

class RatioTest : public ::testing::TestWithParam<qreal> {};

TEST_P(RatioTest, PixelRulesHoldInLogicalPixelsOnADeviceSurface) {
    const qreal ratio = GetParam();
    AtRatio<Sketch> sketch(nullptr);
    sketch.Ratio = ratio;
    sketch.SetBounds(0, 0, 25, 21);
    sketch.Repaint();
    const QImage& surface = sketch.Surface();
    EXPECT_EQ(surface.size(), QSize(DeviceCoord(25, ratio), DeviceCoord(21, ratio)));
    EXPECT_EQ(surface.devicePixelRatio(), ratio);
    EXPECT_EQ(sketch.Canvas()->Pixels(24, 20), clWhite);
    EXPECT_EQ(sketch.Canvas()->Pixels(25, 0), clInvalid);
    EXPECT_EQ(sketch.Canvas()->Pixels(7, 7), clRed);
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(sketch.Canvas()->Pixels(3, y), clBlack) << y;
    EXPECT_EQ(sketch.Canvas()->Pixels(3, 9), clWhite) << "the end point is not lit";
    EXPECT_EQ(sketch.Canvas()->Pixels(2, 4), clWhite);
    EXPECT_EQ(sketch.Canvas()->Pixels(4, 4), clWhite);
    // The line is one logical pixel wide: exactly the device columns of logical column 3.
    const int row = DeviceCoord(4, ratio);
    for (int x = 0; x < DeviceCoord(6, ratio); ++x) {
        const bool inLine = x >= DeviceCoord(3, ratio) && x < DeviceCoord(4, ratio);
        EXPECT_EQ(surface.pixel(x, row) == qRgb(0, 0, 0), inLine) << "device column " << x;
    }
    // The edge's rings, classic scheme: white outer top-left is 3-D light (silver).
    EXPECT_EQ(sketch.Canvas()->Pixels(10, 10), clSilver);
    EXPECT_EQ(sketch.Canvas()->Pixels(11, 11), clWhite);
    EXPECT_EQ(sketch.Canvas()->Pixels(19, 19), clBlack);
    EXPECT_EQ(sketch.Canvas()->Pixels(18, 18), clGray);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioTest, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0), [](const auto& info) {
    return "x" + std::to_string(int(info.param * 100));
});

// A button captioned in a bar, its own surface held at the ratio.
struct CaptionedButton {
    explicit CaptionedButton(qreal ratio) {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        auto* bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetParent(bar);
        button = new AtRatio<ombrel::TOmbrelButton>(form);
        button->Ratio = ratio;
        button->SetCaption("Crisp text");
        button->SetParent(group);
        button->Repaint();
    }
    ~CaptionedButton() { delete form; }
    TForm* form;
    AtRatio<ombrel::TOmbrelButton>* button;
};

TEST(DeviceResolution, CaptionIsDrawnAtTheRatioNotResampled) {
    for (const qreal ratio : {2.0, 1.5}) {
        CaptionedButton one(1.0), scaled(ratio);
        const QImage& small = one.button->Surface();
        const QImage& big = scaled.button->Surface();
        ASSERT_EQ(big.size(), QSize(DeviceCoord(small.width(), ratio), DeviceCoord(small.height(), ratio)));
        const int top = DeviceCoord(one.button->Height() - 20, ratio);
        int differing = 0, ink = 0;
        for (int y = top; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x) {
                const QRgb resampled = small.pixel(std::min(int(x / ratio), small.width() - 1),
                                                   std::min(int(y / ratio), small.height() - 1));
                differing += big.pixel(x, y) != resampled;
                ink += big.pixel(x, y) != qRgb(0x80, 0x80, 0x80);
            }
        EXPECT_GT(ink, 50) << ratio;
        EXPECT_GT(differing, ink / 4) << "at " << ratio << " the caption is a resample of the 1x picture";
        // Away from the caption the logical pixels are those of the 1x picture.
        EXPECT_EQ(scaled.button->Canvas()->Pixels(5, 5), one.button->Canvas()->Pixels(5, 5));
    }
}

TEST(DeviceResolution, AScreenOfAnotherRatioPaintsAnew) {
    CaptionedButton b(1.0);
    b.form->Show();
    QApplication::processEvents();
    b.button->Ratio = 2.0;
    // What a move to another screen brings the window.
    QEvent screenChange(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(b.button, &screenChange);
    EXPECT_TRUE(b.button->PaintPending());
    QApplication::processEvents();
    EXPECT_EQ(b.button->Surface().devicePixelRatio(), 2.0);
    EXPECT_FALSE(b.button->PaintPending());
    // A paint that finds the surface at a stale ratio also paints it anew.
    b.button->Ratio = 1.5;
    b.button->update();
    QApplication::processEvents();
    EXPECT_EQ(b.button->Surface().devicePixelRatio(), 1.5);
}

QImage Checkers(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

TEST(ImageListDetail, KeepsUpToThreeTimesAndDrawsItAtTheCanvasResolution) {
    TImageList list(nullptr);
    list.SetWidth(16);
    list.SetHeight(16);
    EXPECT_EQ(list.Add(Checkers(16)), 0);
    EXPECT_EQ(list.Add(Checkers(32)), 1);
    EXPECT_EQ(list.Add(Checkers(64)), 2);  // more than 3x: scaled to 3x
    EXPECT_EQ(list.Add(Checkers(8)), 3);   // less than the cell: scaled up to it
    const qreal kept[] = {1.0, 2.0, 3.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        const QImage image = list.Image(i);
        EXPECT_EQ(image.devicePixelRatio(), kept[i]) << i;
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(16, 16)) << i;
    }
    EXPECT_EQ(list.Image(1), [] {
        QImage c = Checkers(32);
        c.setDevicePixelRatio(2.0);
        return c;
    }()) << "Add of a larger image keeps its detail";

    // Drawn on a surface at ratio 2, the 2x image lands pixel for pixel.
    QImage surface = NewSurface(20, 20, 2.0);
    surface.fill(Qt::white);
    TCanvas canvas(&surface);
    list.Draw(&canvas, 2, 2, 1);
    EXPECT_EQ(surface.copy(4, 4, 32, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              Checkers(32).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(ImageListDetail, MemoryStaysNearThePicturesOwnSize) {
    TImageList tiny(nullptr);
    tiny.SetWidth(1);
    tiny.SetHeight(1);
    const QImage dot = Checkers(1);
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(tiny.Add(dot), i);
    EXPECT_LE(tiny.PixelBytes(), 2 * 100000 * 4) << "cells share their sheets";
    TImageList one(nullptr);
    one.SetWidth(48);
    one.SetHeight(48);
    one.Add(Checkers(48));
    EXPECT_EQ(one.PixelBytes(), 48 * 48 * 4);
}

// A strip read from a form file is stored once, at its own size, and every cell stays itself,
// also past the room it reserved.
TEST(ImageListDetail, AStripReadFromAFormIsStoredAtItsOwnSize) {
    TForm source(nullptr);
    auto* icons = new TImageList(&source);
    icons->SetName("Icons");
    icons->SetWidth(32);
    icons->SetHeight(32);
    std::vector<QImage> cells;
    for (int i = 0; i < 18; ++i) {
        QImage cell(32, 32, QImage::Format_ARGB32_Premultiplied);
        cell.fill(QColor::fromRgb(10 * i, 255 - 10 * i, 7 * i));
        cells.push_back(cell);
        icons->Add(cell);
    }
    TForm read(nullptr);
    ReadForm(read, WriteForm(source));
    auto* loaded = dynamic_cast<TImageList*>(read.FindComponent("Icons"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Count(), 18);
    EXPECT_EQ(loaded->PixelBytes(), 18 * 32 * 32 * 4);
    QImage extra(32, 32, QImage::Format_ARGB32_Premultiplied);
    extra.fill(Qt::red);
    cells.push_back(extra);
    EXPECT_EQ(loaded->Add(extra), 18);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(loaded->Image(i).convertToFormat(QImage::Format_ARGB32_Premultiplied), cells[static_cast<size_t>(i)])
            << "image " << i;
}

}  // namespace
}  // namespace theme_tests

// A form shows only its colour where its controls leave it: each frame fills the window's pixels
// with that colour and the form keeps no surface, until its canvas is drawn on. What the window
// shows and what Surface() gives are the same as for a form painted through a surface.

#include <gtest/gtest.h>

#include <QTest>

#include "ombrel/platform/graphics/Canvas.h"
#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"
#include "support/Pixels.h"
#include "support/Pump.h"

namespace platform_tests {
namespace {

using namespace vcl;
using testing_support::Pump;

// The colour as the window's pixels hold it.
QRgb Shown(TColor color) { return ToQRgb(color) & 0xFFFFFF; }

class TSolidFace : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
};

class FormFace : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 160, 100);
        face = new TSolidFace(form);
        face->SetBounds(10, 10, 40, 30);
        face->SetParent(form);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Pump();
    }
    void TearDown() override { delete form; }

    // Every pixel of the window, each either the face's or the form's colour as it lies now.
    void ExpectWindow(TColor formColor, const char* when) const {
        const QImage* backing = testing_support::BackingImage(form);
        ASSERT_TRUE(backing) << when;
        const QImage& shown = *backing;
        const QRect faceRect = face->geometry();
        const QRgb formRgb = Shown(formColor);
        const QRgb faceRgb = Shown(clLime);
        for (int y = 0; y < form->height(); ++y)
            for (int x = 0; x < form->width(); ++x) {
                const QRgb rgb = shown.pixel(x, y);
                // Opaque, as a blit of a surface leaves it.
                ASSERT_EQ(qAlpha(rgb), 255) << when << " at " << x << "," << y;
                ASSERT_EQ(rgb & 0xFFFFFF, faceRect.contains(x, y) ? faceRgb : formRgb) << when << " at " << x << "," << y;
            }
    }

    TForm* form = nullptr;
    TSolidFace* face = nullptr;
};

TEST_F(FormFace, FramesShowItsColourWithoutASurface) {
    ExpectWindow(form->Color(), "first frame");
    EXPECT_FALSE(form->HoldsSurface());
    EXPECT_FALSE(form->HoldsPackedSurface());
    EXPECT_EQ(form->PaintCount(), 1) << "the first frame is the form's one cycle";

    face->SetBounds(70, 40, 40, 30);  // uncovers part of the form, covers another
    Pump();
    ExpectWindow(form->Color(), "after a child moved");

    form->SetColor(clRed);
    Pump();
    ExpectWindow(clRed, "after a colour change");
    EXPECT_EQ(form->PaintCount(), 2);

    form->SetBounds(0, 0, 200, 140);  // new pixels at the window's edges
    Pump();
    ExpectWindow(clRed, "after a resize");
    EXPECT_FALSE(form->HoldsSurface());
}

TEST_F(FormFace, SurfaceIsItsColourWhenAskedFor) {
    const QImage& surface = form->Surface();
    ASSERT_EQ(surface.size(), QSize(form->Width(), form->Height()));
    const QRgb rgb = Shown(form->Color());
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) ASSERT_EQ(surface.pixel(x, y) & 0xFFFFFF, rgb) << x << "," << y;
}

TEST_F(FormFace, DrawingOnItsCanvasReachesTheWindowAndStays) {
    form->Canvas()->Brush()->SetColor(clBlue);
    form->Canvas()->FillRect(Rect(100, 60, 120, 70));
    Pump();
    const QImage& shown = *testing_support::BackingImage(form);
    EXPECT_EQ(shown.pixel(105, 65) & 0xFFFFFF, Shown(clBlue));
    EXPECT_EQ(shown.pixel(130, 65) & 0xFFFFFF, Shown(form->Color()));

    // An expose of the drawn part shows the drawing again, not the plain colour.
    form->update(QRect(90, 50, 40, 30));
    Pump();
    EXPECT_EQ(shown.pixel(105, 65) & 0xFFFFFF, Shown(clBlue));
    EXPECT_EQ(ColorToRGB(form->Canvas()->Pixels(105, 65)), clBlue);

    // A paint cycle gives the plain colour back.
    form->Invalidate();
    Pump();
    ExpectWindow(form->Color(), "after a paint cycle");
    EXPECT_EQ(ColorToRGB(form->Canvas()->Pixels(105, 65)), ColorToRGB(form->Color()));
}

// A form class of an application's own still gets its erase message with every paint cycle,
// and what it paints there reaches the window.
class TErasingForm : public TForm {
public:
    using TForm::TForm;
    int erases = 0;

protected:
    void WndProc(TMessage& message) override {
        TForm::WndProc(message);
        if (message.Msg != WM_ERASEBKGND) return;
        ++erases;
        Canvas()->Brush()->SetColor(clYellow);
        Canvas()->FillRect(Rect(0, 0, 8, 8));
    }
};

TEST(FormFaceOfItsOwnClass, KeepsItsEraseMessages) {
    auto* form = new TErasingForm(nullptr);
    form->SetBounds(0, 0, 120, 80);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    Pump();
    EXPECT_EQ(form->erases, 1);
    const QImage& shown = *testing_support::BackingImage(form);
    EXPECT_EQ(shown.pixel(4, 4) & 0xFFFFFF, Shown(clYellow));
    EXPECT_EQ(shown.pixel(60, 40) & 0xFFFFFF, Shown(form->Color()));
    form->Invalidate();
    Pump();
    EXPECT_EQ(form->erases, 2);
    delete form;
}

}  // namespace
}  // namespace platform_tests

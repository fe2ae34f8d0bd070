// When a control holds its surface: while it holds pixels a paint would not give back, and
// as a spare while the spares fit their budget. A shown form paints through Qt, so these tests
// pump its events; a control that is never shown keeps its surface from its first drawing on
// (the other suites rely on that). Most tests here keep no spares, so that a surface a paint
// gives back goes at once.

#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"
#include "support/Pixels.h"
#include "support/Pump.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Paints a face that depends on its state: a green fill with a red square at (Mark, Mark).
class TFace : public TCustomControl {
public:
    explicit TFace(TComponent* owner, bool keep = false) : TCustomControl(owner) { SetKeepsSurface(keep); }
    const char* ClassName() const override { return "TFace"; }
    int Mark = 5;
    int Paints = 0;  // every Paint, counted or not

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(Mark, Mark, Mark + 4, Mark + 4));
    }
};

using testing_support::Pump;

TFace* AddFace(TWinControl* parent, TRect bounds, bool keep = false) {
    auto* face = new TFace(parent, keep);
    face->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    face->SetParent(parent);
    return face;
}

class ShownFace : public ::testing::Test {
protected:
    testing_support::ScopedSpareBudget noSpares{0};

    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 120);
        face = AddFace(form, Rect(20, 30, 80, 70));
        kept = AddFace(form, Rect(100, 30, 160, 70), true);
        form->Show();
        Pump();
        QTest::mouseMove(form->windowHandle(), QPoint(190, 110));
        Pump();
    }
    void TearDown() override { delete form; }
    void Hover(int x, int y) {
        QTest::mouseMove(form->windowHandle(), QPoint(20 + x, 30 + y));
        Pump();
    }

    TForm* form = nullptr;
    TFace* face = nullptr;
    TFace* kept = nullptr;
};

TEST_F(ShownFace, SurfaceGoesOnceOnScreenAndComesBackAsPaintedWithoutACountedCycle) {
    ASSERT_EQ(face->PaintCount(), 1);
    EXPECT_FALSE(face->HoldsSurface());
    EXPECT_TRUE(kept->HoldsSurface()) << "a control that asked to keep its surface keeps it";

    // Qt's own paint events (an expose) paint it anew, uncounted.
    const int paints = face->Paints;
    face->update();
    Pump();
    EXPECT_GT(face->Paints, paints);
    EXPECT_EQ(face->PaintCount(), 1);
    EXPECT_FALSE(face->HoldsSurface());

    // Reading the pixels paints them anew as well.
    EXPECT_EQ(face->Canvas()->Pixels(6, 6), clRed);
    EXPECT_EQ(face->Canvas()->Pixels(0, 0), clLime);
    EXPECT_EQ(face->Surface().size(), QSize(60, 40));
    EXPECT_EQ(face->PaintCount(), 1);
    EXPECT_FALSE(face->PaintPending());
}

TEST_F(ShownFace, DrawingOutsideTheCycleOnAGivenUpSurfaceStartsFromThePaintedFace) {
    ASSERT_FALSE(face->HoldsSurface());
    face->Invalidate();  // a paint cycle is owed and stays owed
    TCanvas* canvas = face->Canvas();
    canvas->Pen()->SetColor(clBlue);
    canvas->Brush()->SetColor(clYellow);
    canvas->MoveTo(0, 10);
    canvas->LineTo(10, 10);  // the first drawing brings the face back before it draws
    EXPECT_EQ(canvas->Pen()->Color(), clBlue) << "the repaint keeps the drawing's tools";
    EXPECT_EQ(canvas->Brush()->Color(), clYellow);
    EXPECT_EQ(canvas->PenPos().X, 10);
    EXPECT_EQ(canvas->Pixels(6, 6), clRed);
    EXPECT_EQ(canvas->Pixels(3, 10), clBlue);
    EXPECT_TRUE(face->PaintPending());
    Pump();
    EXPECT_EQ(face->PaintCount(), 2) << "the owed cycle ran and drew over the line";
    EXPECT_EQ(face->Canvas()->Pixels(3, 10), clLime);
}

// Feedback drawn outside the cycle (as a hot outline is) stays through Qt's repaints while the
// pointer is over the control; once the pointer goes and the feedback is wiped, so is the surface.
TEST_F(ShownFace, FeedbackOutsideTheCycleStaysWhileThePointerIsOverTheControl) {
    Hover(30, 20);
    face->Canvas()->SetPixel(30, 2, clBlue);
    Pump();
    face->update();
    Pump();
    EXPECT_TRUE(face->HoldsSurface());
    EXPECT_EQ(face->Canvas()->Pixels(30, 2), clBlue) << "an expose keeps the feedback";

    face->Canvas()->SetPixel(30, 2, clLime);  // wiped back to what a paint draws
    Pump();
    EXPECT_TRUE(face->HoldsSurface()) << "the pointer is still there";
    QTest::mouseMove(form->windowHandle(), QPoint(190, 110));
    Pump();
    EXPECT_FALSE(face->HoldsSurface());
    EXPECT_EQ(face->PaintCount(), 1);
}

TEST_F(ShownFace, FeedbackLeftOnTheFaceKeepsTheSurfaceAfterThePointerWent) {
    Hover(30, 20);
    face->Canvas()->SetPixel(30, 2, clBlue);
    QTest::mouseMove(form->windowHandle(), QPoint(190, 110));
    Pump();
    face->Mark = 20;  // a paint now would draw another face as well
    face->update();
    Pump();
    EXPECT_TRUE(face->HoldsSurface());
    EXPECT_EQ(face->Canvas()->Pixels(30, 2), clBlue);
    EXPECT_EQ(face->Canvas()->Pixels(6, 6), clRed) << "the face as last drawn";
    face->Repaint();
    EXPECT_EQ(face->Canvas()->Pixels(30, 2), clLime);
    EXPECT_EQ(face->Canvas()->Pixels(21, 21), clRed);
}

TEST_F(ShownFace, HiddenControlHoldsNoSurfaceAndPaintsACycleWhenShownAgain) {
    kept->SetVisible(false);
    Pump();
    EXPECT_FALSE(kept->HoldsSurface());
    kept->SetVisible(true);
    Pump();
    EXPECT_EQ(kept->PaintCount(), 2);
    EXPECT_TRUE(kept->HoldsSurface());
}

// A control that destroys itself from Paint is not touched afterwards, also when the paint
// is one that brings a given-up surface back.
TEST_F(ShownFace, ControlDestroyedWhilePaintingAgainIsNotTouchedAfterwards) {
    class TSelfDestroying : public TFace {
    public:
        using TFace::TFace;
        bool Armed = false;

    protected:
        void Paint() override {
            if (Armed) {
                delete this;
                return;
            }
            TFace::Paint();
        }
    };
    auto* doomed = new TSelfDestroying(form);
    doomed->SetBounds(20, 80, 30, 30);
    doomed->SetParent(form);
    Pump();
    ASSERT_FALSE(doomed->HoldsSurface());
    TGuard<TControl> watch(doomed);
    doomed->Armed = true;
    EXPECT_EQ(doomed->Canvas()->Pixels(1, 1), clInvalid);
    EXPECT_FALSE(watch);
}

// What reaches the window is the surface within the control's visible part: a control that
// sticks out of its container shows only inside it, as the painter would clip it.
TEST(SurfaceBlit, ReachesTheWindowClippedToTheContainer) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 120);
    form->SetColor(clBlue);
    TFace* box = AddFace(form, Rect(10, 10, 110, 60));
    TFace* inner = AddFace(box, Rect(60, 20, 140, 80));  // 40 pixels right of and 30 below the box
    inner->Mark = 28;                  // its red square straddles the box's bottom edge
    form->Show();
    Pump();
    const QImage* backing = testing_support::BackingImage(form);
    ASSERT_TRUE(backing);
    const QImage& window = *backing;
    const QPoint at = box->mapTo(form, QPoint(0, 0));  // the box in window pixels
    auto shown = [&](int x, int y) { return window.pixel(at + QPoint(x, y)) & 0xFFFFFF; };
    EXPECT_EQ(shown(60 + 29, 20 + 29), 0xFF0000u) << "the square inside the box";
    EXPECT_EQ(shown(60 + 1, 20 + 1), 0x00FF00u);
    EXPECT_EQ(shown(60 + 29, 20 + 31), 0x0000FFu) << "below the box: the form";
    EXPECT_EQ(shown(100 + 10, 20 + 10), 0x0000FFu) << "right of the box: the form";
    EXPECT_EQ(form->grab().toImage().pixel(at + QPoint(89, 49)) & 0xFFFFFF, 0xFF0000u);
    delete form;
}

// Spares are kept most recently drawn first within the budget; the oldest go first, and one
// that is drawn on again is no spare until its next blit.
TEST(SpareSurfaces, TheMostRecentlyDrawnStayWithinTheBudget) {
    testing_support::ScopedSpareBudget twoFaces(2 * 60 * 40 * 4);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 100);
    TFace* faces[3];
    for (int i = 0; i < 3; ++i) faces[i] = AddFace(form, Rect(10 + 70 * i, 10, 70 + 70 * i, 50));
    form->Show();
    Pump();
    int held = 0;
    for (TFace* face : faces) held += face->HoldsSurface();
    EXPECT_EQ(held, 2);

    for (TFace* face : faces) face->Repaint();  // drawn in this order: the first is the oldest
    Pump();
    EXPECT_FALSE(faces[0]->HoldsSurface());
    EXPECT_TRUE(faces[1]->HoldsSurface());
    EXPECT_TRUE(faces[2]->HoldsSurface());

    delete faces[2];  // a destroyed control leaves the list, which stays sound
    faces[0]->Repaint();
    Pump();
    EXPECT_TRUE(faces[0]->HoldsSurface());
    EXPECT_TRUE(faces[1]->HoldsSurface());
    TCustomControl::SetSpareSurfaceBudget(0);
    EXPECT_FALSE(faces[0]->HoldsSurface());
    EXPECT_FALSE(faces[1]->HoldsSurface());
    EXPECT_EQ(faces[1]->Canvas()->Pixels(6, 6), clRed);
    delete form;
}

// The pointer leaving costs no paint: a surface with feedback on it becomes a spare as it is,
// and only when it is pushed out is it checked against a paint; feedback still there keeps it.
TEST(SpareSurfaces, FeedbackIsCheckedWhenItsSpareIsPushedOut) {
    testing_support::ScopedSpareBudget oneFace(60 * 40 * 4);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 100);
    TFace* hovered = AddFace(form, Rect(10, 10, 70, 50));
    TFace* other = AddFace(form, Rect(80, 10, 140, 50));
    form->Show();
    Pump();
    QTest::mouseMove(form->windowHandle(), QPoint(30, 30));
    hovered->Canvas()->SetPixel(30, 2, clBlue);
    Pump();
    QTest::mouseMove(form->windowHandle(), QPoint(290, 90));
    Pump();
    const int paints = hovered->Paints;
    EXPECT_TRUE(hovered->HoldsSurface());
    EXPECT_EQ(hovered->Paints, paints) << "leaving paints nothing";

    other->Repaint();  // pushes the hovered one out: the check finds the feedback
    Pump();
    EXPECT_GT(hovered->Paints, paints);
    EXPECT_TRUE(hovered->HoldsSurface());
    EXPECT_EQ(hovered->Canvas()->Pixels(30, 2), clBlue);
    EXPECT_EQ(hovered->PaintCount(), 1);

    hovered->Canvas()->SetPixel(30, 2, clLime);  // wiped: the next push-out frees it
    Pump();
    other->Repaint();
    Pump();
    EXPECT_FALSE(hovered->HoldsSurface());
    EXPECT_EQ(hovered->Canvas()->Pixels(30, 2), clLime);
    delete form;
}

}  // namespace
}  // namespace platform_tests

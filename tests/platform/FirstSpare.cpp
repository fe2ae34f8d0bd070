// A control's first spare is packed at once, so that a window's first frame keeps none of its
// controls' surfaces raw; once its pixels are wanted again they come back unpacked, without a
// paint, and from then on it is a raw spare within the budget as before. Drawing on unpacked
// pixels sends only what it drew: they are what the window shows.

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

// A green face with a red square; counts its Paint calls and notes each paint event's rectangle.
class TSpareFace : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    const char* ClassName() const override { return "TSpareFace"; }
    int Paints = 0;
    std::vector<QRect> Blits;

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(5, 5, 9, 9));
    }
    void paintEvent(QPaintEvent* event) override {
        Blits.push_back(event->region().boundingRect());
        TCustomControl::paintEvent(event);
    }
};

using testing_support::Pump;

class FirstSpare : public ::testing::Test {
protected:
    // The default budget, whatever another test left.
    testing_support::ScopedSpareBudget followsScreen{TCustomControl::SpareBudgetFollowsScreen};

    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 240, 120);
        for (int i = 0; i < 3; ++i) {
            auto* face = new TSpareFace(form);
            face->SetBounds(10 + 70 * i, 20, 60, 40);
            face->SetParent(form);
            faces.push_back(face);
        }
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Pump();
    }
    void TearDown() override { delete form; }

    // The colour the window shows at a pixel of a face.
    QRgb Shown(const TSpareFace* face, int x, int y) const {
        const QImage* shown = testing_support::BackingImage(form);
        if (!shown) return 0;
        return shown->pixel(face->mapTo(form, QPoint(x, y))) & 0xFFFFFF;
    }

    TForm* form = nullptr;
    std::vector<TSpareFace*> faces;
};

TEST_F(FirstSpare, IsPackedOnceShownAndRawOnceItsPixelsCameBack) {
    for (TSpareFace* face : faces) {
        EXPECT_EQ(face->PaintCount(), 1);
        EXPECT_FALSE(face->HoldsSurface()) << "the first frame keeps no raw surface";
        EXPECT_TRUE(face->HoldsPackedSurface());
    }
    TSpareFace* face = faces[1];
    face->update();  // an expose: the pixels come back unpacked
    Pump();
    EXPECT_EQ(face->Paints, 1) << "no paint brought them back";
    EXPECT_TRUE(face->HoldsSurface()) << "a spare again, raw within the budget";
    EXPECT_EQ(Shown(face, 6, 6), 0xFF0000u);
    EXPECT_EQ(Shown(face, 30, 30), 0x00FF00u);
    EXPECT_FALSE(faces[0]->HoldsSurface());
    EXPECT_FALSE(faces[2]->HoldsSurface());
}

TEST_F(FirstSpare, DrawingOnUnpackedPixelsSendsOnlyWhatItDrew) {
    TSpareFace* face = faces[0];
    ASSERT_TRUE(face->HoldsPackedSurface());
    face->Blits.clear();
    face->Canvas()->Pen()->SetColor(clBlack);
    face->Canvas()->MoveTo(10, 30);
    face->Canvas()->LineTo(50, 30);
    Pump();
    EXPECT_EQ(face->Paints, 1);
    ASSERT_EQ(face->Blits.size(), 1u);
    EXPECT_EQ(face->Blits[0], QRect(10, 30, 40, 1));
    const QImage& surface = face->Surface();
    for (int y = 0; y < face->Height(); ++y)
        for (int x = 0; x < face->Width(); ++x)
            ASSERT_EQ(Shown(face, x, y), surface.pixel(x, y) & 0xFFFFFF) << "at " << x << "," << y;
}

// A budget that is set counts raw surfaces only: a first spare within it stays raw.
TEST(FirstSpareUnderASetBudget, StaysRaw) {
    testing_support::ScopedSpareBudget budget(64 * 1024);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 120, 80);
    auto* face = new TSpareFace(form);
    face->SetBounds(10, 10, 60, 40);
    face->SetParent(form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    Pump();
    EXPECT_TRUE(face->HoldsSurface());
    EXPECT_FALSE(face->HoldsPackedSurface());
    delete form;
}

}  // namespace
}  // namespace platform_tests

// A control holds pixels only for the part of it that its containers let show.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <QApplication>

#include "support/Pixels.h"

namespace theme_tests {
namespace {

using namespace vcl;

TEST(VisiblePart, AHugeBarInASmallWindowHoldsAWindowsWorth) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 400, 400);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetAlign(alNone);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 16384, 16384);
    auto* group = new ombrel::TOmbrelGroup(form);
    group->SetCaption("Tall");
    group->SetParent(bar);
    form->Show();
    QApplication::processEvents();
    for (TCustomControl* c : std::initializer_list<TCustomControl*>{bar, group}) {
        c->Repaint();
        EXPECT_LE(c->Surface().sizeInBytes(), 400 * 400 * 4) << c->ClassName();
    }
    // What shows is drawn as ever; what cannot show is not held.
    EXPECT_EQ(testing_support::PixelAt(*bar, 1, 1), clBlack);
    EXPECT_EQ(testing_support::PixelAt(*bar, 200, 200), ColorToRGB(clInactiveCaption));
    EXPECT_EQ(bar->Canvas()->Pixels(16382, 16382), clInvalid);
    delete form;
}

// Paints its own coordinates into its pixels: red where x + y is even, blue elsewhere.
class Coordinates : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) Canvas()->SetPixel(x, y, (x + y) % 2 ? clBlue : clRed);
        Canvas()->Pen()->SetColor(clLime);
        Canvas()->MoveTo(0, 45);
        Canvas()->LineTo(Width(), 45);
    }
};

TEST(VisiblePart, APartlyHiddenControlDrawsAndReadsInItsOwnCoordinates) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 100, 100);
    auto* control = new Coordinates(form);
    control->SetParent(form);
    control->SetBounds(-40, -30, 120, 90);  // shows from (40, 30) to (120, 90) of its own
    form->Show();
    QApplication::processEvents();
    EXPECT_EQ(control->Surface().size(), QSize(80, 60));
    EXPECT_EQ(control->Canvas()->Pixels(40, 30), clRed);
    EXPECT_EQ(control->Canvas()->Pixels(41, 30), clBlue);
    EXPECT_EQ(control->Canvas()->Pixels(100, 45), clLime);
    EXPECT_EQ(control->Canvas()->Pixels(39, 30), clInvalid);
    // On screen too: the form's pixel (0, 0) is the control's (40, 30).
    const QImage screen = form->grab().toImage();
    EXPECT_EQ(screen.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(50, 15), qRgb(0, 255, 0));
    // Moved into full view, it holds and shows all of itself.
    control->SetBounds(0, 0, 100, 100);
    QApplication::processEvents();
    EXPECT_EQ(control->Surface().size(), QSize(100, 100));
    EXPECT_EQ(form->grab().toImage().pixel(0, 0), qRgb(255, 0, 0));
    delete form;
}

}  // namespace
}  // namespace theme_tests

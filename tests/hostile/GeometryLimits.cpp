// Geometry at the ends of int, read from a form file, shown and painted: the layer keeps the
// values it was given, Qt is given what it can hold, and no sum overflows on the way (the
// sanitizer build aborts on one).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <climits>

#include "HostileFixture.h"

using namespace hostile_test;
using namespace vcl;

namespace {

// One parameter of the suite. The test puts Body between the form's opening line and its end, so
// Body must consist of whole lines.
struct ExtremeForm {
    const char* Name;
    std::string Body;  // the form's properties and objects
};

// googletest finds this overload by argument lookup and prints the short name instead of the
// object's bytes.
void PrintTo(const ExtremeForm& form, std::ostream* out) { *out << form.Name; }

// Gives a bar holding one group with one button, so extreme bounds also reach nested layout. The
// names derive from the bar's: "A" gives A, AG and AB, which keeps two bars in one form from
// clashing. The properties are pasted in unchanged and must end with a line break.
std::string Bar(const std::string& name, const std::string& properties) {
    return "  object " + name + ": TOmbrel\n" + properties +
           "    object " + name + "G: TOmbrelGroup\n      object " + name + "B: TOmbrelButton\n      end\n    end\n"
           "  end\n";
}

// The values are picked so that plain int arithmetic would leave its range: two bars of 2147483000
// add up to 4294966000, past 2147483647, and -2147483648 has no positive counterpart. In
// AnchoredBarAndNegativeForm the form's size stands after the bar in the text.
const ExtremeForm ExtremeForms[] = {
    {"FormOfMostNegativeWidth", "  Width = -2147483648\n  Height = -2147483648\n" + Bar("A", "")},
    {"FormOfLargestWidth", "  Width = 2147483647\n" + Bar("A", "")},
    {"FormOfLargestHeight", "  Height = 2147483647\n" + Bar("A", "")},
    {"BarOfMostNegativeSize", Bar("A", "    Align = alNone\n    Width = -2147483648\n    Height = -2147483648\n")},
    {"AnchoredBarAndNegativeForm",
     Bar("A", "    Align = alNone\n    Anchors = [akLeft, akTop, akRight, akBottom]\n    Width = 2147483647\n") +
         "  Width = -2147483648\n  Height = -2147483648\n"},
    {"FarTopPlusHeight", Bar("A", "    Align = alNone\n    Top = 2147483000\n    Height = 2147483000\n")},
    {"FarLeftPlusWidth", Bar("A", "    Align = alNone\n    Left = 2147483647\n    Width = 2147483647\n")},
    {"FarNegativeOrigin", Bar("A", "    Align = alNone\n    Left = -2147483648\n    Top = -2147483648\n")},
    {"HugeMinimumWidth", Bar("A", "    Constraints.MinWidth = 2147483647\n")},
    {"HugeMinimumHeight", Bar("A", "    Align = alNone\n    Width = 30\n    Constraints.MinHeight = 2147483647\n")},
    {"TwoTallTopBars", Bar("A", "    Align = alTop\n    Height = 2147483000\n") +
                           Bar("B", "    Align = alTop\n    Height = 2147483000\n")},
    {"TwoWideRightBars", Bar("A", "    Align = alRight\n    Width = 2147483000\n") +
                             Bar("B", "    Align = alRight\n    Width = 2147483000\n")},
    {"BottomAndClient", Bar("A", "    Align = alBottom\n    Height = -2147483648\n") +
                            Bar("B", "    Align = alClient\n")},
    {"LargestFont", Bar("A", "    Font.Size = 2147483647\n")},
    {"SmallestFont", Bar("A", "    Font.Size = -2147483648\n")},
};

class GeometryLimits : public ::testing::TestWithParam<ExtremeForm> {};

// Checks the geometry Qt holds, not the layer's own bounds: width from 0 to QWIDGETSIZE_MAX
// (16777215), position within 8388608 either side of zero.
void ExpectWithinQt(const TControl& control) {
    const QRect g = control.geometry();
    EXPECT_GE(g.width(), 0);
    EXPECT_LE(g.width(), QWIDGETSIZE_MAX);
    EXPECT_LE(std::abs(g.x()), 1 << 23) << control.Name();
    EXPECT_LE(std::abs(g.y()), 1 << 23) << control.Name();
}

// Takes each extreme form through reading, showing, painting and writing. Reading alone would not
// do, since sums over positions and sizes are also made while controls are laid out and painted.
TEST_P(GeometryLimits, ReadShownAndPaintedWithoutOverflow) {
    FormPtr form = NewForm();
    ReadForm(*form, "object Form1: TForm\n" + GetParam().Body + "end\n", "extreme.form");
    form->Show();
    QApplication::processEvents();
    (void)form->grab(QRect(0, 0, 200, 150));
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(form->Components(i))) {
            // Repaint follows the check for every control, as the grab above covers only 200 by
            // 150 pixels and many of these controls lie outside it.
            ExpectWithinQt(*control);
            control->Repaint();
        }
    ExpectWithinQt(*form);
    EXPECT_LE(form->geometry().width(), 8192) << "a window's backing store is as large as the window";
    // What was read is still there after Qt showed it, and writes as it was read.
    const std::string written = WriteForm(*form);
    // A second, new form shows that the written text carries the values by itself; writing that
    // form must give the same text again.
    FormPtr again = NewForm();
    ReadForm(*again, written, "written.form");
    EXPECT_EQ(WriteForm(*again), written);
}

INSTANTIATE_TEST_SUITE_P(Hostile, GeometryLimits, ::testing::ValuesIn(ExtremeForms),
                         [](const auto& info) { return std::string(info.param.Name); });

// Here the bounds are set by code on a form already shown, so they pass to Qt at once and not
// through the reader.
TEST(GeometryLimitsKept, TheLayerKeepsBoundsQtCannotHold) {
    FormPtr form = NewForm();
    auto* bar = new ombrel::TOmbrel(form.get());
    // Without an alignment, the bar's bounds are the ones given to SetBounds.
    bar->SetAlign(alNone);
    bar->SetParent(form.get());
    form->Show();
    bar->SetBounds(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    QApplication::processEvents();
    EXPECT_EQ(bar->Left(), INT_MAX);
    EXPECT_EQ(bar->Top(), INT_MIN);
    EXPECT_EQ(bar->Width(), INT_MAX);
    // The right edge would be INT_MAX + INT_MAX and is held at INT_MAX; the bottom edge, INT_MIN +
    // INT_MAX, is exactly -1 and needs no limit.
    EXPECT_EQ(bar->BoundsRect(), Rect(INT_MAX, INT_MIN, INT_MAX, -1));
    EXPECT_EQ(bar->geometry(), QRect(1 << 23, -(1 << 23), QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Hidden and shown again: Qt's geometry, reported back, does not replace the layer's.
    form->Hide();
    form->Show();
    QApplication::processEvents();
    EXPECT_EQ(bar->Left(), INT_MAX);
    EXPECT_EQ(bar->Width(), INT_MAX);
}

TEST(GeometryLimitsKept, FontPixelsStayWithinWhatAFontEngineDraws) {
    TFont font;
    font.SetSize(INT_MAX);
    EXPECT_EQ(font.PixelSize(), 10000);
    font.SetSize(INT_MIN);
    EXPECT_EQ(font.PixelSize(), 1);
    // An ordinary size passes through unclamped: 9 points at 96 dots per inch are 9 * 96 / 72 = 12
    // pixels.
    font.SetSize(9);
    EXPECT_EQ(font.PixelSize(), 12);
}

}  // namespace

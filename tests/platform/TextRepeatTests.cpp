// Clear text drawn again at the same place: the same drawing over the pixels it left is left as
// it is (antialiased ink would grow bolder), and any change of font draws anew.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <ostream>
#include <string>

#include "ombrel/platform/graphics/Canvas.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/graphics/User32.h"
#include "ombrel/control/Caption.h"

namespace platform_tests {
namespace {

using namespace vcl;

struct FontChange {
    const char* name;
    std::function<void(TFont&)> change;  // empty: the second drawing is the first one again
};

void PrintTo(const FontChange& change, std::ostream* out) { *out << change.name; }

class TextDrawnAgain : public testing::TestWithParam<FontChange> {};

// The caption drawn once on a grey image, or twice with `second`'s change between the drawings.
QImage Drawn(const FontChange* second) {
    QImage image(90, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xffc0c0c0);
    TCanvas canvas(&image);
    canvas.Font()->SetSize(10);
    canvas.Font()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsClear);
    TRect r = Rect(2, 2, 88, 28);
    DrawTextA(canvas.Handle(), "Hill & Mix", -1, &r, ombrel::CaptionFormat);
    if (!second) return image;
    if (second->change) second->change(*canvas.Font());
    r = Rect(2, 2, 88, 28);
    DrawTextA(canvas.Handle(), "Hill & Mix", -1, &r, ombrel::CaptionFormat);
    return image;
}

QImage DrawTwice(const FontChange& second) { return Drawn(&second); }

TEST_P(TextDrawnAgain, IsLeftAsItIsOnlyWhenNothingChanged) {
    const QImage once = DrawTwice({"once", [](TFont&) {}});  // a change that changes nothing
    const QImage twice = DrawTwice(GetParam());
    if (!GetParam().change) {
        // The same drawing: the first one's pixels, not bolder.
        const QImage single = Drawn(nullptr);
        EXPECT_EQ(twice, single);
        EXPECT_EQ(once, single);
    } else {
        EXPECT_NE(twice, once) << "the drawing in the changed font was taken for a repeat";
    }
}

TFontStyles With(TFontStyle style) {
    TFontStyles styles;
    styles.Include(style);
    return styles;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, TextDrawnAgain,
    testing::Values(FontChange{"Same", {}}, FontChange{"Bold", [](TFont& f) { f.SetStyle(With(fsBold)); }},
                    FontChange{"Italic", [](TFont& f) { f.SetStyle(With(fsItalic)); }},
                    FontChange{"Underline", [](TFont& f) { f.SetStyle(With(fsUnderline)); }},
                    FontChange{"StrikeOut", [](TFont& f) { f.SetStyle(With(fsStrikeOut)); }},
                    FontChange{"Size", [](TFont& f) { f.SetSize(12); }},
                    FontChange{"Colour", [](TFont& f) { f.SetColor(clRed); }}),
    [](const testing::TestParamInfo<FontChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_tests

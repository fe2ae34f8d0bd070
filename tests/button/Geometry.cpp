// Where a button puts its hot zone, its outline, its image and its caption, and which image
// index draws what.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "button/ButtonFixture.h"

namespace button_test {
namespace {

using testing_support::PixelAt;

// ---- Geometry by width ----------------------------------------------------------------------

struct Geometry {
    const char* Name;
    int Width;
    // Both ends are inclusive: HotFirst is Width / 2 - 20 and HotLast is Width / 2 + 19, so Width
    // 99 gives 49 - 20 = 29 and 49 + 19 = 68.
    int HotFirst, HotLast;  // columns of the hot zone
    // Each edge stands 18 columns from Width / 2, so Width 35 gives 17 - 18 = -1 and 17 + 18 = 35,
    // both just off the button.
    int X1, X2;             // outline columns, on the button or not
    // (Width - 32) / 2 with the fraction dropped: 33 for Width 99, -1 for Width 30.
    int ImageX;             // left edge of a 32-pixel image
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Geometry; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const Geometry& g, std::ostream* os) { *os << g.Name; }

// Width 37 is the narrowest on which both outline edges fit, at columns 0 and 36. One column less
// cuts the right edge, two less cut both.
const Geometry Geometries[] = {
    {"Width100", 100, 30, 69, 32, 68, 34},
    {"Width99", 99, 29, 68, 31, 67, 33},
    {"Width40HotEverywhere", 40, 0, 39, 2, 38, 4},
    {"Width37", 37, -2, 37, 0, 36, 2},
    {"Width36RightEdgeClipped", 36, -2, 37, 0, 36, 2},
    {"Width35BothEdgesClipped", 35, -3, 36, -1, 35, 1},
    {"Width30", 30, -5, 34, -3, 33, -1},
};

class GeometryTest : public ::testing::TestWithParam<Geometry> {};

TEST_P(GeometryTest, HotZoneIsFortyColumnsAroundTheMiddleAndTheFullHeight) {
    const Geometry& g = GetParam();
    Scene s(g.Width);
    ASSERT_EQ(s.button->Width(), g.Width);
    ASSERT_EQ(s.button->Height(), 60);
    // Moves reported beyond the button's sides still count when they lie in the zone.
    for (int x = -30; x < g.Width + 30; ++x) {
        Move(*s.button, x, 10);
        // At Width 30 the zone is -5 to 34 while the button has only columns 0 to 29, so this also
        // expects Hot for moves past either side.
        EXPECT_EQ(s.button->Hot(), x >= g.HotFirst && x <= g.HotLast) << "x " << x;
    }
    // The loop ended outside the zone, and the moves below alternate between inside and outside,
    // so each expectation needs a change of state and cannot pass on a leftover one.
    const int mid = g.Width / 2;
    Move(*s.button, mid, 59);
    EXPECT_TRUE(s.button->Hot());
    Move(*s.button, mid, 60);
    EXPECT_FALSE(s.button->Hot()) << "row Height lies outside";
    Move(*s.button, mid, 0);
    EXPECT_TRUE(s.button->Hot());
    Move(*s.button, mid, -1);
    EXPECT_FALSE(s.button->Hot());
}

TEST_P(GeometryTest, OutlineSquareIsClippedToTheButton) {
    const Geometry& g = GetParam();
    Scene s(g.Width);
    // Has to be taken before the move, as it is the face without an outline that the later
    // comparison starts from.
    const QImage before = s.button->Surface();
    Move(*s.button, g.Width / 2, 10);
    EXPECT_TRUE(ShowsLook(*s.button, Look::Raised));
    EXPECT_TRUE(OnlyPathChanged(*s.button, before));
    // The edges stand where the table says, or are cut away.
    const int w = g.Width;
    if (g.X1 >= 0) {
        EXPECT_PIXEL(*s.button, g.X1, 20, vcl::clSilver);
    }
    // Needs its own guard: at Width 37 the edge is column 0 and has no neighbour on its left.
    if (g.X1 - 1 >= 0) {
        EXPECT_PIXEL(*s.button, g.X1 - 1, 20, BarColor);
    }
    // At Width 36 X2 equals the width, one past the last column, so there is no right edge to look
    // at.
    if (g.X2 < w) {
        EXPECT_PIXEL(*s.button, g.X2, 20, vcl::clBlack);
    }
    if (g.X2 + 1 < w) {
        EXPECT_PIXEL(*s.button, g.X2 + 1, 20, BarColor);
    }
    // The rows do not depend on the width: the top edge is row 2 and the bottom edge row 38, with
    // bar colour directly beyond them. Column w / 2 lies between the side edges at every width.
    EXPECT_PIXEL(*s.button, w / 2, 2, vcl::clSilver);
    EXPECT_PIXEL(*s.button, w / 2, 38, vcl::clBlack);
    EXPECT_PIXEL(*s.button, w / 2, 1, BarColor);
    EXPECT_PIXEL(*s.button, w / 2, 39, BarColor);
}

TEST_P(GeometryTest, ImageIsCentredAboveTheCaptionBand) {
    const Geometry& g = GetParam();
    Scene s(g.Width);
    const vcl::TColor image = ImageColors[1];
    // The right column is inclusive, hence 31 and not 32.
    const int w = g.Width, left = g.ImageX, right = g.ImageX + 31;
    for (int x : {left - 1, left, right, right + 1}) {
        // At Width 30 the four columns are -2, -1, 30 and 31, so all are skipped and the row
        // checks after the loop do the work at column 0.
        if (x < 0 || x >= w) continue;
        const bool inside = x >= left && x <= right;
        // Rows 4 and 35 are the first and last of the image: 32 rows centred in the 40 above the
        // caption band leave 4 on either side.
        EXPECT_PIXEL(*s.button, x, 4, inside ? image : BarColor) << "column " << x;
        EXPECT_PIXEL(*s.button, x, 35, inside ? image : BarColor) << "column " << x;
    }
    const int x = std::max(left, 0);
    EXPECT_PIXEL(*s.button, x, 3, BarColor);
    EXPECT_PIXEL(*s.button, x, 36, BarColor);
}

INSTANTIATE_TEST_SUITE_P(Widths, GeometryTest, ::testing::ValuesIn(Geometries),
                         [](const auto& info) { return std::string(info.param.Name); });

// An image larger than the button: (30 - 33) div 2 is -1, not -2, and likewise vertically.
TEST(ButtonImage, NegativePositionIsTruncatedTowardZero) {
    Scene s(30);
    auto* big = new vcl::TImageList(s.form);
    big->SetWidth(33);
    // Vertically the space is the 40 rows above the caption band: (40 - 43) div 2 is -1 as well.
    big->SetHeight(43);
    QImage gradient(33, 43, QImage::Format_ARGB32);
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 33; ++x) gradient.setPixel(x, y, qRgb(x * 7, y * 5, 0x80));
    // Added twice because the button shows index 1, and index 0 is not drawn.
    big->Add(gradient);
    big->Add(gradient);
    s.bar->SetImages(big);
    // Needed because a new list on the bar does not repaint the button.
    s.button->Repaint();
    // Button pixel (x, y) shows image pixel (x + 1, y + 1).
    for (auto [x, y] : {std::pair{0, 0}, {5, 9}, {29, 30}}) {
        // TColor keeps red in the lowest byte, unlike qRgb. For (5, 9) the image pixel is (6, 10):
        // red 42, green 50, blue 128, which makes 0x80322A.
        const vcl::TColor want = static_cast<vcl::TColor>((x + 1) * 7 | ((y + 1) * 5) << 8 | 0x80 << 16);
        EXPECT_PIXEL(*s.button, x, y, want) << "(" << x << ", " << y << ")";
    }
    // The image covers rows -1 to 41, so row 42 is the first below it. Column 0 lies left of the
    // caption band, so text cannot disturb the reading.
    EXPECT_PIXEL(*s.button, 0, 42, BarColor);
}

// The list keeps images of one size: another size is scaled to the cell, a null image is refused.
TEST(ButtonImage, ListScalesImagesToItsCellSize) {
    Scene s;
    EXPECT_EQ(s.images->Add(QImage()), -1);
    EXPECT_EQ(s.images->Count(), 3);
    const int index = s.images->Add(SolidImage(8, 8, 0x00FFFF));
    ASSERT_EQ(index, 3);
    EXPECT_EQ(s.images->Image(index).size(), QSize(32, 32));
    s.button->SetImage(index);
    s.button->Repaint();
    // Right and bottom are exclusive: columns 34 to 65 and rows 4 to 35, a full cell and not the 8
    // by 8 that was added.
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(34, 4, 66, 36), 0x00FFFF);
    EXPECT_PIXEL(*s.button, 33, 4, BarColor);
    EXPECT_PIXEL(*s.button, 66, 35, BarColor);
}

// ---- The caption band ------------------------------------------------------------------------

// Whether any pixel of the rectangle differs from the bar's colour.
bool AnyInk(ombrel::TOmbrelButton& b, vcl::TRect r) {
    // Right and Bottom are exclusive. The comparison is exact, so a faintly tinted edge pixel of a
    // letter counts as ink too.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (PixelAt(b, x, y) != BarColor) return true;
    return false;
}

class CaptionBandTest : public ::testing::TestWithParam<int> {};

TEST_P(CaptionBandTest, LongCaptionIsCutAtTheBandsEdges) {
    const int w = GetParam();
    Scene s(w);
    // Index 0 draws no image, so the rows above the band must be plain bar colour.
    s.button->SetImage(0);
    s.button->SetCaption(std::string(40, 'W'));
    s.button->Repaint();
    // Band (1, 40, Width - 2, 60): nothing outside it, text up to both of its ends.
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(0, 0, w, 40), BarColor);
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(0, 40, 1, 60), BarColor);
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(w - 2, 40, w, 60), BarColor);
    EXPECT_TRUE(AnyInk(*s.button, vcl::Rect(1, 40, 6, 60)));
    // Five columns, 93 to 97 at Width 100, leave room for a gap between two letters at the cut.
    EXPECT_TRUE(AnyInk(*s.button, vcl::Rect(w - 7, 40, w - 2, 60)));
}

INSTANTIATE_TEST_SUITE_P(Widths, CaptionBandTest, ::testing::Values(100, 99, 30),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

TEST(ButtonCaption, LineBreaksDoNotStartNewLines) {
    Scene one, two;
    one.button->SetCaption("AB\nCD");
    two.button->SetCaption("AB CD");
    one.button->Repaint();
    two.button->Repaint();
    // Without this, two buttons that drew no caption at all would compare equal below.
    EXPECT_TRUE(AnyInk(*one.button, vcl::Rect(1, 40, 98, 60)));
    EXPECT_EQ(one.button->Surface(), two.button->Surface());
}

// Columns from the leftmost to the rightmost pixel of text in the band.
int InkWidth(ombrel::TOmbrelButton& b) {
    int first = INT_MAX, last = INT_MIN;
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (PixelAt(b, x, y) != BarColor) first = std::min(first, x), last = std::max(last, x);
    // With no ink the start values remain and last is below first; returning 0 here also avoids
    // overflow in the subtraction. Ink from column 40 to 59 gives 20.
    return last < first ? 0 : last - first + 1;
}

TEST(ButtonCaption, AmpersandIsDrawnAsItselfAndAnEmptyCaptionDrawsNothing) {
    auto widthOf = [](const char* caption) {
        Scene s;
        s.button->SetCaption(caption);
        s.button->Repaint();
        return InkWidth(*s.button);
    };
    EXPECT_EQ(widthOf(""), 0);
    // If the ampersand were an accelerator prefix, "&Go" would be as wide as "Go" and "&&Go" would
    // show a single ampersand. Strictly growing widths rule out both.
    const int go = widthOf("Go"), amp = widthOf("&Go"), twice = widthOf("&&Go");
    EXPECT_GT(go, 0);
    EXPECT_GT(amp, go);
    EXPECT_GT(twice, amp);
}

// Which colours a rectangle holds: any near-white pixel, any near-black one.
struct Ink {
    // Both stay false for colours in between, such as the blended edges of letters, and both can
    // be true for one rectangle.
    bool Light = false, Dark = false;
};
Ink InkIn(ombrel::TOmbrelButton& b, vcl::TRect r) {
    Ink ink;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const vcl::TColor c = PixelAt(b, x, y);
            const int red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
            // All three channels of the same pixel must pass, so a strong single colour such as
            // pure red sets neither flag.
            ink.Light |= red > 0xD0 && green > 0xD0 && blue > 0xD0;
            ink.Dark |= red < 0x20 && green < 0x20 && blue < 0x20;
        }
    return ink;
}

TEST(ButtonCaption, OwnWhiteFontUnlessParentFontThenTheGroupsFont) {
    Scene s;
    s.button->SetImage(0);
    s.button->SetCaption("WWWW");
    EXPECT_FALSE(s.button->ParentFont());
    EXPECT_EQ(s.button->Font()->Color(), vcl::clWhite);
    s.button->Repaint();
    const vcl::TRect band = vcl::Rect(1, 40, 98, 60);
    EXPECT_TRUE(InkIn(*s.button, band).Light);
    EXPECT_FALSE(InkIn(*s.button, band).Dark);

    s.button->SetParentFont(true);
    // Set on the group and not on the button: black text can only arrive through ParentFont.
    s.group->Font()->SetColor(vcl::clBlack);
    s.button->Repaint();
    EXPECT_FALSE(InkIn(*s.button, band).Light);
    EXPECT_TRUE(InkIn(*s.button, band).Dark);
}

// ---- Image index rules ---------------------------------------------------------------------

struct ImageCase {
    const char* Name;
    int Index;
    // An empty function leaves the scene's list as it is.
    std::function<void(Scene&)> Change;  // what happens to the bar's image list first
    int Drawn;                           // index into ImageColors of the image shown, -1 for none
};
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.Name; }

const ImageCase ImageCases[] = {
    {"IndexZeroIsNeverShown", 0, nullptr, -1},
    {"IndexOne", 1, nullptr, 1},
    {"IndexTwo", 2, nullptr, 2},
    {"Negative", -1, nullptr, -1},
    {"MostNegative", INT_MIN, nullptr, -1},
    {"BeyondTheLastImage", 3, nullptr, -1},
    {"Largest", INT_MAX, nullptr, -1},
    {"NoImageList", 1, [](Scene& s) { s.bar->SetImages(nullptr); }, -1},
    {"ImageListDestroyed", 1, [](Scene& s) { delete s.images; }, -1},
    {"ImageListEmptied", 1, [](Scene& s) { s.images->Clear(); }, -1},
    {"OtherImageList", 2,
     [](Scene& s) {
         auto* other = new vcl::TImageList(s.form);
         other->SetWidth(32);
         other->SetHeight(32);
         // The colours are in reverse, so index 2 shows ImageColors[0]. Index 1 would look the
         // same in both lists and could not tell them apart.
         for (int i = 0; i < 3; ++i) other->Add(SolidImage(32, 32, ImageColors[2 - i]));
         s.bar->SetImages(other);
     },
     0},
};

class ImageIndexTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageIndexTest, DrawsTheListedImageOrNothingWithFillAndCaptionAsUsual) {
    const ImageCase& c = GetParam();
    Scene s;
    s.button->SetCaption("WWWW");
    s.button->SetImage(c.Index);
    // Runs after SetImage, so the index is already stored when the list changes or goes away.
    if (c.Change) c.Change(s);
    s.button->Repaint();
    // An index without an image is kept as given, neither clamped nor reset.
    EXPECT_EQ(s.button->ImageIndex(), c.Index);
    EXPECT_PIXEL(*s.button, 50, 20, c.Drawn < 0 ? BarColor : ImageColors[c.Drawn]);
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(0, 0, 100, 4), BarColor);
    // Columns 0 to 33 end just left of where the image begins, so this holds with and without one.
    EXPECT_RECT_FILLED(*s.button, vcl::Rect(0, 0, 34, 40), BarColor);
    EXPECT_TRUE(AnyInk(*s.button, vcl::Rect(1, 40, 98, 60))) << "the caption is drawn";
}

INSTANTIATE_TEST_SUITE_P(Rules, ImageIndexTest, ::testing::ValuesIn(ImageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bar's change of list repaints the bar only; the button shows the change from its next paint.
TEST(ButtonImage, LosingTheImageListShowsFromTheNextPaintOn) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "set to nil");
        Scene s;
        // A paint already pending here would make the later check on PaintPending meaningless.
        ASSERT_FALSE(s.button->PaintPending());
        if (destroy) delete s.images;
        else s.bar->SetImages(nullptr);
        // Holds for the deleted list too: the bar drops its pointer when the list is destroyed.
        EXPECT_EQ(s.bar->Images(), nullptr);
        EXPECT_FALSE(s.button->PaintPending());
        EXPECT_PIXEL(*s.button, 50, 20, ImageColors[1]);
        s.button->Repaint();
        EXPECT_PIXEL(*s.button, 50, 20, BarColor);
    }
}

// ---- Setters ------------------------------------------------------------------------------

TEST(ButtonSetters, EqualValuesRequestNoRepaintOthersDo) {
    Scene s;
    s.button->SetCaption("Go");
    s.button->Repaint();
    ASSERT_FALSE(s.button->PaintPending());
    s.button->SetCaption("Go");
    // The scene's button already has index 1, so this is an equal value.
    s.button->SetImage(1);
    EXPECT_FALSE(s.button->PaintPending());
    s.button->SetCaption("go");  // compared case-sensitively
    EXPECT_TRUE(s.button->PaintPending());
    EXPECT_EQ(s.button->Caption(), "go");
    // Clears the pending paint, so that the next request can only come from SetImage.
    s.button->Repaint();
    s.button->SetImage(2);
    EXPECT_TRUE(s.button->PaintPending());
    s.button->Update();
    EXPECT_PIXEL(*s.button, 50, 20, ImageColors[2]);
}

TEST(ButtonSetters, NewButtonDefaults) {
    vcl::TForm form;
    // The form is passed as owner only and no parent is set, which is why Group is null below.
    auto* b = new ombrel::TOmbrelButton(&form);
    EXPECT_EQ(b->Caption(), "");
    EXPECT_EQ(b->ImageIndex(), 0);
    EXPECT_EQ(b->Group(), nullptr);
    EXPECT_FALSE(b->Hot());
    EXPECT_FALSE(b->Pressed());
    EXPECT_FALSE(b->ParentFont());
    EXPECT_EQ(b->Font()->Color(), vcl::clWhite);
}

}  // namespace
}  // namespace button_test

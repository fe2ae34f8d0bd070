// The canvas (lines, fills, brush), the user32-style calls, colours and image-list drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/graphics/User32.h"
#include "support/Pixels.h"

namespace platform_tests {
namespace {

using namespace vcl;
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// Draws on small in-memory images and checks the result pixel by pixel, against sets of
// coordinates, character pictures or the bounding box of the ink. Each test fills a sheet with one
// marker colour, draws through its canvas and collects the pixels that no longer hold the marker;
// whatever is drawn must therefore use other colours. The parameterised suites take their
// expectations from case tables, already clipped to the sheet size that the test body creates, so
// the size and the table have to change together. Controls, colour mapping and image lists are
// checked through the same pixel reads.
constexpr TColor Background = 0x123456;  // a colour no drawing call uses on its own

// A canvas on a plain image, every pixel starting as Background.
struct Sheet {
    explicit Sheet(int width = 16, int height = 16) : image(width, height, QImage::Format_RGB32), canvas(&image) {
        // A TColor keeps red in its lowest byte and a QRgb keeps blue there, so the marker
        // 0x123456 has to be converted, to 0xFF563412, before Qt fills with it.
        image.fill(ToQRgb(Background));
    }
    // Reads every pixel back through the canvas and keeps those that differ from the marker.
    // Something drawn in the marker colour itself would go unnoticed.
    PixelSet Changed() {
        PixelSet changed;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (canvas.Pixels(x, y) != Background) changed.insert({x, y});
        return changed;
    }
    // The image must stay declared before the canvas: members are constructed in this order, and
    // the canvas is given the image's address.
    QImage image;
    TCanvas canvas;
};

// The set is ordered by x and then y, so equal sets always give equal text and a failed comparison
// lists readable coordinates: pixels (2,0) and (1,5) give "(1,5)(2,0)".
std::string Describe(const PixelSet& pixels) {
    std::string text;
    for (const auto& [x, y] : pixels) text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text.empty() ? "none" : text;
}

// ---- LineTo -----------------------------------------------------------------------------

struct LineCase {
    const char* name;
    TPoint from, to;
    // The pixels expected on the 12 × 12 sheet, after clipping; the end point is left out even
    // when it lies on the sheet.
    PixelSet lit;
};

// googletest finds this overload by argument type and uses it to show the parameter when a case
// fails.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name << " (" << c.from.X << "," << c.from.Y << ")-(" << c.to.X << "," << c.to.Y << ")";
}

class LineTo : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTo, LightsTheStartPixelAndNotTheEndPixel) {
    const LineCase& c = GetParam();
    Sheet sheet(12, 12);
    sheet.canvas.Pen()->SetColor(clBlack);
    sheet.canvas.MoveTo(c.from.X, c.from.Y);
    sheet.canvas.LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Describe(sheet.Changed()), Describe(c.lit));
    // The pen moves to the requested end even if the line was clipped: the case ending at (20,5)
    // leaves it there, although the sheet is only 12 wide.
    EXPECT_EQ(sheet.canvas.PenPos(), c.to);
}

// Direction matters because the start is lit and the end is not: (1,2) to (5,2) lights x 1 to 4,
// while the way back lights x 5 to 2. The lambda turns each case name into part of the test name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Platform, LineTo,
    ::testing::Values(LineCase{"Rightwards", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                      LineCase{"Leftwards", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
                      LineCase{"Downwards", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
                      LineCase{"Upwards", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
                      LineCase{"Diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"AntiDiagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
                      LineCase{"OnePixel", {7, 7}, {8, 7}, {{7, 7}}},
                      LineCase{"ZeroLength", {6, 6}, {6, 6}, {}},
                      LineCase{"ClippedAtBothEnds", {-3, 5}, {20, 5}, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5},
                                                                        {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}}},
                      LineCase{"EndingJustPastTheEdge", {9, 0}, {12, 0}, {{9, 0}, {10, 0}, {11, 0}}},
                      LineCase{"WhollyOutside", {-5, -1}, {20, -1}, {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LineToSlopes, LightsOneEightConnectedPixelPerStepAlongTheIdealLine) {
    // With offsets up to 9 the ends stay between 1 and 19 on a 21 × 21 sheet, so nothing is
    // clipped and the pixel counts below are exact.
    const TPoint from{10, 10};
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy) {
            // A line of no length lights nothing and would make the divisor below zero.
            if (dx == 0 && dy == 0) continue;
            Sheet sheet(21, 21);
            sheet.canvas.MoveTo(from.X, from.Y);
            sheet.canvas.LineTo(from.X + dx, from.Y + dy);
            const PixelSet lit = sheet.Changed();
            SCOPED_TRACE("to (" + std::to_string(from.X + dx) + "," + std::to_string(from.Y + dy) + ")");
            // One pixel is lit for each step along the longer axis, the end excluded: an offset of
            // (9,4) gives 9 pixels.
            ASSERT_EQ(static_cast<int>(lit.size()), std::max(std::abs(dx), std::abs(dy)));
            EXPECT_TRUE(lit.count({from.X, from.Y}));
            EXPECT_FALSE(lit.count({from.X + dx, from.Y + dy}));
            for (const auto& [x, y] : lit) {
                // Distance from the ideal line, measured across the major axis.
                const double major = std::max(std::abs(dx), std::abs(dy));
                // The cross product divided by the longer side gives the offset along the shorter
                // axis, not the perpendicular distance. For an offset of (4,2), pixel (11,10)
                // gives |1*2 - 0*4| / 4 = 0.5, a tie that may round either way; the 1e-9 below
                // absorbs floating-point error.
                const double off = std::abs(double(x - from.X) * dy - double(y - from.Y) * dx) / major;
                EXPECT_LE(off, 0.5 + 1e-9) << "(" << x << "," << y << ")";
            }
        }
}

TEST(LineToSlopes, FarEndPointsAreClippedWithoutOverflow) {
    Sheet sheet(8, 8);
    sheet.canvas.MoveTo(INT_MIN, 3);
    // The distance from INT_MIN to INT_MAX does not fit in an int, so clipping has to work in a
    // wider type or avoid the subtraction. All 8 pixels of the row must still be lit.
    sheet.canvas.LineTo(INT_MAX, 3);
    PixelSet row;
    for (int x = 0; x < 8; ++x) row.insert({x, 3});
    EXPECT_EQ(Describe(sheet.Changed()), Describe(row));
}

// ---- FillRect and the brush -------------------------------------------------------------

struct FillCase {
    const char* name;
    TRect rect;
    TRect filled;  // what must change, clipped to the 10 × 8 sheet; empty for nothing
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name << " (" << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom << ")";
}

class FillRect : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRect, FillsHalfOpenAndClipped) {
    const FillCase& c = GetParam();
    Sheet sheet(10, 8);
    sheet.canvas.Brush()->SetColor(clRed);
    sheet.canvas.FillRect(c.rect);
    PixelSet expected;
    // The bounds are half open, so {2, 3, 5, 7} stands for 3 × 4 pixels, and the zero rectangle
    // that {} gives adds none.
    for (int y = c.filled.Top; y < c.filled.Bottom; ++y)
        for (int x = c.filled.Left; x < c.filled.Right; ++x) expected.insert({x, y});
    EXPECT_EQ(Describe(sheet.Changed()), Describe(expected));
}

// An inverted rectangle fills nothing; its sides are not swapped. "OverTheEdges" keeps only
// columns 0 to 3 and rows 0 to 7, and "Huge" has a width that overflows an int yet must fill
// exactly the sheet.
INSTANTIATE_TEST_SUITE_P(Platform, FillRect,
                         ::testing::Values(FillCase{"Inside", {2, 3, 5, 7}, {2, 3, 5, 7}},
                                           FillCase{"OnePixel", {4, 4, 5, 5}, {4, 4, 5, 5}},
                                           FillCase{"Empty", {4, 4, 4, 6}, {}},
                                           FillCase{"Inverted", {6, 6, 2, 2}, {}},
                                           FillCase{"OverTheEdges", {-3, -2, 4, 20}, {0, 0, 4, 8}},
                                           FillCase{"Whole", {0, 0, 10, 8}, {0, 0, 10, 8}},
                                           FillCase{"Outside", {10, 0, 14, 8}, {}},
                                           FillCase{"Huge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 10, 8}}),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(Brush, ClearFillsNothingAndAColourMakesItSolidAgain) {
    Sheet sheet(6, 6);
    sheet.canvas.Brush()->SetColor(clRed);
    // The style has to be set after the colour, because setting a colour makes the brush solid
    // again.
    sheet.canvas.Brush()->SetStyle(bsClear);
    sheet.canvas.FillRect(Rect(0, 0, 6, 6));
    EXPECT_TRUE(sheet.Changed().empty());

    sheet.canvas.Brush()->SetColor(clRed);  // the same colour still makes it solid
    EXPECT_EQ(sheet.canvas.Brush()->Style(), bsSolid);
    // Covers only (0,0) and (1,0), so (2,0) is the first pixel that must still hold the marker.
    sheet.canvas.FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(sheet.canvas.Pixels(1, 0), clRed);
    EXPECT_EQ(sheet.canvas.Pixels(2, 0), Background);
}

TEST(Canvas, PixelsOutsideTheSurfaceAreInvalid) {
    // The last valid pixel is (3,2). The reads at x = 4 and y = 3 are one past the edge, where a
    // wrong bounds comparison would show.
    Sheet sheet(4, 3);
    EXPECT_EQ(sheet.canvas.Pixels(4, 0), clInvalid);
    EXPECT_EQ(sheet.canvas.Pixels(0, 3), clInvalid);
    EXPECT_EQ(sheet.canvas.Pixels(-1, 0), clInvalid);
    EXPECT_EQ(sheet.canvas.Pixels(3, 2), Background);
}

// A control that paints one colour: drawing from outside the paint cycle stays on its
// surface until the next paint cycle draws over it.
class TPlain : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    void Paint() override {
        Canvas()->Brush()->SetColor(clSilver);
        Canvas()->FillRect(ClientRect());
    }
};

TEST(Canvas, DrawingOutsideThePaintCycleStaysUntilTheNextOne) {
    TPlain control(nullptr);
    control.SetBounds(0, 0, 10, 10);
    control.Repaint();
    control.Canvas()->Pen()->SetColor(clBlack);
    control.Canvas()->MoveTo(0, 5);
    // The end pixel is not lit, so the line has to aim at x = 10 to reach column 9, the last one
    // and the one checked.
    control.Canvas()->LineTo(10, 5);
    EXPECT_PIXEL(control, 9, 5, clBlack);
    // Drawing on the canvas directly must not request a paint, since that paint would cover the
    // line.
    EXPECT_FALSE(control.PaintPending());
    // Repaint paints before it returns, so the fill has replaced the line without any message
    // processing.
    control.Repaint();
    EXPECT_PIXEL(control, 9, 5, clSilver);
}

// A pixel outside a surface must not read as black (clInvalid is not a system colour index).
TEST(Canvas, TestHelperReportsPixelsOutsideTheSurfaceAsInvalid) {
    TPlain control(nullptr);
    control.SetBounds(0, 0, 4, 4);
    control.Repaint();
    EXPECT_EQ(testing_support::PixelAt(control, 4, 0), clInvalid);
    EXPECT_FALSE(testing_support::PixelIs(control, -1, 0, clBlack));
}

// ---- DrawEdge ---------------------------------------------------------------------------

// Rows of a picture: '.' untouched, L cl3DLight, D cl3DDkShadow, H clBtnHighlight,
// S clBtnShadow, F clBtnFace.
using Picture = std::vector<std::string>;

// Gives the resolved colour, because that is what the canvas stores and reads back. 'L' and 'F'
// both come out as 0xC0C0C0, and '.' reaches the default along with any unknown key.
TColor ColorOf(char key) {
    switch (key) {
        case 'L': return ColorToRGB(cl3DLight);
        case 'D': return ColorToRGB(cl3DDkShadow);
        case 'H': return ColorToRGB(clBtnHighlight);
        case 'S': return ColorToRGB(clBtnShadow);
        case 'F': return ColorToRGB(clBtnFace);
        default: return Background;
    }
}

// Turns a pixel back into a picture key. Silver always comes back as 'L', never 'F', and a colour
// that no key stands for becomes '?', which matches no picture.
char KeyOf(TColor color) {
    for (char key : std::string("DHS")) // silver is both L and F; the pictures say which
        if (ColorOf(key) == color) return key;
    if (color == ColorOf('L')) return 'L';
    return color == Background ? '.' : '?';
}

struct EdgeCase {
    const char* name;
    UINT edge;
    std::vector<UINT> calls;  // the flags of each DrawEdge call, in order
    // The edge covers columns 1 to 6 and rows 1 to 5, which leaves a one-pixel border of '.' on
    // every side to catch drawing outside the rectangle. The test indexes the picture directly, so
    // it needs all 7 rows of 8 characters.
    Picture picture;          // of the 8 × 7 sheet, the edge drawn on (1, 1, 7, 6)
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class DrawEdgePixels : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DrawEdgePixels, LightExactlyTheDocumentedRings) {
    const EdgeCase& c = GetParam();
    Sheet sheet(8, 7);
    for (UINT flags : c.calls) {
        // Each call gets a fresh rectangle, so several calls draw on the same bounds and overlap.
        TRect r = Rect(1, 1, 7, 6);
        EXPECT_EQ(DrawEdge(sheet.canvas.Handle(), &r, c.edge, flags), 1);
        EXPECT_EQ(r, Rect(1, 1, 7, 6)) << "without BF_ADJUST the rectangle is left alone";
    }
    Picture got;
    for (int y = 0; y < 7; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const char key = KeyOf(sheet.canvas.Pixels(x, y));
            // A silver pixel counts as face only where the picture asks for 'F': in
            // "RaisedRectMiddle" the pixel at (3,3) is read as 'L' and recorded as 'F'. Where the
            // picture has '.', it stays 'L' and the comparison fails.
            row += key == 'L' && c.picture[y][x] == 'F' ? 'F' : key;
        }
        got.push_back(row);
    }
    EXPECT_EQ(got, c.picture);
}

// When one call draws all four sides, the bottom and right sides own the shared corners: (6,1) and
// (1,5) are D in the outer ring, (5,2) and (2,4) are S in the inner one.
const Picture RaisedRect = {"........",  //
                            ".LLLLLD.",  //
                            ".LHHHSD.",  //
                            ".LH..SD.",  //
                            ".LSSSSD.",  //
                            ".DDDDDD.",  //
                            "........"};

// The face groups and arrows draw: the second call's inner ring takes two outer-ring pixels.
const Picture RaisedPair = {"........",  //
                            ".LLLLSD.",  //
                            ".LHHHSD.",  //
                            ".LH..SD.",  //
                            ".SSSSSD.",  //
                            ".DDDDDD.",  //
                            "........"};

// With separate calls the later one wins where the rings overlap. Top-left first leaves (5,1),
// (1,4), (5,2) and (2,4) all S; bottom-right first leaves them L, L, H and H. The corners (6,1)
// and (1,5) stay D in both orders, as the top and left sides stop one pixel short of them.
INSTANTIATE_TEST_SUITE_P(
    Platform, DrawEdgePixels,
    ::testing::Values(
        EdgeCase{"RaisedTopLeft", EDGE_RAISED, {BF_TOPLEFT},
                 {"........", ".LLLLL..", ".LHHHH..", ".LH.....", ".LH.....", "........", "........"}},
        EdgeCase{"RaisedBottomRight", EDGE_RAISED, {BF_BOTTOMRIGHT},
                 {"........", ".....SD.", ".....SD.", ".....SD.", ".SSSSSD.", ".DDDDDD.", "........"}},
        EdgeCase{"RaisedRect", EDGE_RAISED, {BF_RECT}, RaisedRect},
        EdgeCase{"RaisedTopLeftThenBottomRight", EDGE_RAISED, {BF_TOPLEFT, BF_BOTTOMRIGHT}, RaisedPair},
        EdgeCase{"RaisedBottomRightThenTopLeft", EDGE_RAISED, {BF_BOTTOMRIGHT, BF_TOPLEFT},
                 {"........", ".LLLLLD.", ".LHHHHD.", ".LH..SD.", ".LHSSSD.", ".DDDDDD.", "........"}},
        EdgeCase{"SunkenTopLeft", EDGE_SUNKEN, {BF_TOPLEFT},
                 {"........", ".SSSSS..", ".SDDDD..", ".SD.....", ".SD.....", "........", "........"}},
        EdgeCase{"SunkenTopLeftThenBottomRight", EDGE_SUNKEN, {BF_TOPLEFT, BF_BOTTOMRIGHT},
                 {"........", ".SSSSLH.", ".SDDDLH.", ".SD..LH.", ".LLLLLH.", ".HHHHHH.", "........"}},
        EdgeCase{"SunkenRect", EDGE_SUNKEN, {BF_RECT},
                 {"........", ".SSSSSH.", ".SDDDLH.", ".SD..LH.", ".SLLLLH.", ".HHHHHH.", "........"}},
        EdgeCase{"RaisedOuterOnly", BDR_RAISEDOUTER, {BF_RECT},
                 {"........", ".LLLLLD.", ".L....D.", ".L....D.", ".L....D.", ".DDDDDD.", "........"}},
        EdgeCase{"RaisedRectMiddle", EDGE_RAISED, {BF_RECT | BF_MIDDLE},
                 {"........", ".LLLLLD.", ".LHHHSD.", ".LHFFSD.", ".LSSSSD.", ".DDDDDD.", "........"}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(DrawEdge, AdjustShrinksByTheRingsOfTheSidesDrawn) {
    Sheet sheet;
    TRect r = Rect(0, 0, 10, 10);
    // EDGE_RAISED has an outer and an inner ring, so the two sides drawn move in by 2 while right
    // and bottom stay at 10.
    DrawEdge(sheet.canvas.Handle(), &r, EDGE_RAISED, BF_TOPLEFT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 10, 10));
    r = Rect(0, 0, 10, 10);
    // A single ring on all four sides moves each side in by 1: 0 becomes 1 and 10 becomes 9.
    DrawEdge(sheet.canvas.Handle(), &r, BDR_SUNKENINNER, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(1, 1, 9, 9));
}

TEST(DrawEdge, PartlyOutsideTheSurfaceIsClippedAndNullArgumentsFail) {
    Sheet sheet(4, 4);
    TRect r = Rect(-3, -3, 3, 3);
    EXPECT_EQ(DrawEdge(sheet.canvas.Handle(), &r, EDGE_RAISED, BF_RECT), 1);
    // The right side of the outer ring is column 2, one less than the exclusive edge at 3. It has
    // to appear there although the rectangle starts off the sheet, so clipping must not move the
    // rings.
    EXPECT_EQ(sheet.canvas.Pixels(2, 0), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(sheet.canvas.Pixels(3, 3), Background);
    // A missing handle or rectangle gives 0, where a drawn edge gives 1.
    EXPECT_EQ(DrawEdge(nullptr, &r, EDGE_RAISED, BF_RECT), 0);
    EXPECT_EQ(DrawEdge(sheet.canvas.Handle(), nullptr, EDGE_RAISED, BF_RECT), 0);
}

// ---- DrawTextA --------------------------------------------------------------------------

struct Ink {
    PixelSet pixels;
    // Starts inside out, so the first pixel sets all four sides. With no ink it stays that way,
    // which is why the tests first assert that there are pixels before they rely on the box.
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

Ink InkOf(Sheet& sheet) {
    Ink ink;
    ink.pixels = sheet.Changed();
    for (const auto& [x, y] : ink.pixels) {
        ink.box.Left = std::min(ink.box.Left, x);
        ink.box.Top = std::min(ink.box.Top, y);
        // One past the last lit column, to match the half-open TRect: ink up to column 49 gives
        // Right = 50, which compares directly with a text rectangle's right side.
        ink.box.Right = std::max(ink.box.Right, x + 1);
        ink.box.Bottom = std::max(ink.box.Bottom, y + 1);
    }
    return ink;
}

// In user32, DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an
// ampersand as an ordinary character.
constexpr UINT CaptionFormat = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

void UseBlackText(Sheet& sheet, int size) {
    sheet.canvas.Font()->SetSize(size);
    sheet.canvas.Font()->SetColor(clBlack);
    // A solid brush would fill behind the text, and the ink box would then measure that fill and
    // not the letters. Setting a brush colour after this call would bring the fill back.
    sheet.canvas.Brush()->SetStyle(bsClear);
}

TEST(DrawTextA, ClipsToItsRectangle) {
    Sheet sheet(80, 30);
    UseBlackText(sheet, 14);
    TRect r = Rect(20, 8, 50, 20);
    // A length of -1 means that the text ends at its terminating zero. Twelve wide letters do not
    // fit in 30 pixels, so the centred text runs over both sides and must be cut at each.
    DrawTextA(sheet.canvas.Handle(), "WWWWWWWWWWWW", -1, &r, CaptionFormat);
    const Ink ink = InkOf(sheet);
    ASSERT_FALSE(ink.pixels.empty()) << "no font drew anything";
    EXPECT_GE(ink.box.Left, 20);
    EXPECT_GE(ink.box.Top, 8);
    EXPECT_LE(ink.box.Right, 50);
    EXPECT_LE(ink.box.Bottom, 20);
    // One pixel of slack per side allows for a gap in the letters falling right on the clipping
    // edge.
    EXPECT_LE(ink.box.Left, 21) << "the overlong text should reach both sides";
    EXPECT_GE(ink.box.Right, 49);
}

TEST(DrawTextA, CentresASingleLineBothWays) {
    Sheet sheet(60, 40);
    UseBlackText(sheet, 10);
    TRect r = Rect(4, 6, 56, 34);
    DrawTextA(sheet.canvas.Handle(), "HIH", -1, &r, CaptionFormat);
    const Ink ink = InkOf(sheet);
    ASSERT_FALSE(ink.pixels.empty());
    // Capital letters sit on the baseline, so the vertical centre of their ink lies a little
    // above the box's: allow for the descent.
    const int leftGap = ink.box.Left - r.Left, rightGap = r.Right - ink.box.Right;
    const int topGap = ink.box.Top - r.Top, bottomGap = r.Bottom - ink.box.Bottom;
    // "HIH" reads the same both ways, so centring should leave nearly equal gaps; the 2 pixels
    // allow for rounding and glyph spacing.
    EXPECT_LE(std::abs(leftGap - rightGap), 2) << leftGap << " vs " << rightGap;
    EXPECT_LE(std::abs(topGap - bottomGap), 6) << topGap << " vs " << bottomGap;
    // Within the 6 pixels allowed above, text close to the top or bottom could still pass, so both
    // gaps must also be real ones.
    EXPECT_GT(topGap, 3);
    EXPECT_GT(bottomGap, 3);
}

TEST(DrawTextA, SolidBrushFillsTheTextBackgroundWithinTheRectangle) {
    Sheet sheet(40, 20);
    sheet.canvas.Font()->SetColor(clBlack);
    sheet.canvas.Brush()->SetColor(clWhite);
    TRect r = Rect(5, 2, 35, 18);
    DrawTextA(sheet.canvas.Handle(), "Mm", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // With a solid brush the changed pixels include the filled background, so the box bounds the
    // fill as well as the letters.
    const Ink ink = InkOf(sheet);
    ASSERT_FALSE(ink.pixels.empty());
    EXPECT_GE(ink.box.Left, 5);
    EXPECT_LE(ink.box.Right, 35);
    // The text is black and the marker is not white, so a white pixel can come only from the
    // brush.
    EXPECT_TRUE(std::any_of(ink.pixels.begin(), ink.pixels.end(),
                            [&](const Pixel& p) { return sheet.canvas.Pixels(p.first, p.second) == clWhite; }));
}

TEST(DrawTextA, CalcRectMeasuresWithoutDrawing) {
    Sheet sheet(60, 30);
    UseBlackText(sheet, 10);
    // Starts with no size at (2,3): measuring must keep that corner and move only the right and
    // bottom sides, by the text's width and by the returned height.
    TRect wide = Rect(2, 3, 2, 3);
    const int height = DrawTextA(sheet.canvas.Handle(), "Caption", -1, &wide, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_TRUE(sheet.Changed().empty());
    EXPECT_GT(height, 0);
    EXPECT_EQ(wide.Left, 2);
    EXPECT_EQ(wide.Top, 3);
    EXPECT_EQ(wide.Bottom - wide.Top, height);
    EXPECT_GT(wide.Right - wide.Left, 20);

    // "&&" is one ampersand unless DT_NOPREFIX; a count shorter than the text cuts it.
    TRect doubled = Rect(0, 0, 0, 0), single = Rect(0, 0, 0, 0), cut = Rect(0, 0, 0, 0);
    // All three rectangles start at 0, so Right is the measured width. Each call ends up measuring
    // "a&b": the first by folding the pair, the second by taking the ampersand literally, the
    // third by stopping after 3 characters.
    DrawTextA(sheet.canvas.Handle(), "a&&b", -1, &doubled, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(sheet.canvas.Handle(), "a&b", -1, &single, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    DrawTextA(sheet.canvas.Handle(), "a&bXXXX", 3, &cut, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(doubled.Right, single.Right);
    EXPECT_EQ(cut.Right, single.Right);
}

TEST(DrawTextA, EmptyTextAndNullArgumentsDrawNothing) {
    Sheet sheet(20, 20);
    TRect r = Rect(0, 0, 20, 20);
    EXPECT_EQ(DrawTextA(sheet.canvas.Handle(), "", -1, &r, CaptionFormat), 0);
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &r, CaptionFormat), 0);
    EXPECT_EQ(DrawTextA(sheet.canvas.Handle(), nullptr, -1, &r, CaptionFormat), 0);
    EXPECT_EQ(DrawTextA(sheet.canvas.Handle(), "x", -1, nullptr, CaptionFormat), 0);
    // Nothing is asked of the return value for an inverted rectangle, only that the sheet stays
    // untouched. The check after it covers every call above as well.
    TRect inverted = Rect(15, 15, 5, 5);
    DrawTextA(sheet.canvas.Handle(), "x", -1, &inverted, CaptionFormat);
    EXPECT_TRUE(sheet.Changed().empty());
}

// ---- PtInRect and colours ---------------------------------------------------------------

struct PointCase {
    const char* name;
    TRect rect;
    TPoint point;
    bool inside;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PtInRectCases : public ::testing::TestWithParam<PointCase> {};

TEST_P(PtInRectCases, RightAndBottomAreExclusive) {
    EXPECT_EQ(PtInRect(&GetParam().rect, GetParam().point) != 0, GetParam().inside);
}

// For {10, 0, 50, 40} the last point inside is (49,39), while x = 50 or y = 40 is already outside.
// An empty rectangle does not hold even its own corner, because 5 < 5 fails.
INSTANTIATE_TEST_SUITE_P(Platform, PtInRectCases,
                         ::testing::Values(PointCase{"TopLeftCorner", {10, 0, 50, 40}, {10, 0}, true},
                                           PointCase{"LastColumn", {10, 0, 50, 40}, {49, 39}, true},
                                           PointCase{"RightEdge", {10, 0, 50, 40}, {50, 20}, false},
                                           PointCase{"BottomEdge", {10, 0, 50, 40}, {20, 40}, false},
                                           PointCase{"LeftOfIt", {10, 0, 50, 40}, {9, 20}, false},
                                           PointCase{"Above", {10, 0, 50, 40}, {20, -1}, false},
                                           PointCase{"Negative", {-20, -20, -10, -10}, {-15, -11}, true},
                                           PointCase{"EmptyRect", {5, 5, 5, 5}, {5, 5}, false}),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(PtInRect, NullRectangleHoldsNothing) { EXPECT_EQ(PtInRect(nullptr, Point(0, 0)), 0); }

struct ColorCase {
    const char* name;
    TColor color;
    TColor rgb;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ColorTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTable, MapsToTheClassicGreyScheme) { EXPECT_EQ(ColorToRGB(GetParam().color), GetParam().rgb); }

// Several system colours share a value: the button face and the 3D light are both 0xC0C0C0. A
// system index without an entry gives black, and for a plain colour the top byte is dropped, so
// 0x01123456 becomes 0x123456.
INSTANTIATE_TEST_SUITE_P(
    Platform, ColorTable,
    ::testing::Values(ColorCase{"BtnFace", clBtnFace, 0xC0C0C0}, ColorCase{"BtnShadow", clBtnShadow, 0x808080},
                      ColorCase{"BtnHighlight", clBtnHighlight, 0xFFFFFF}, ColorCase{"DkShadow", cl3DDkShadow, 0x000000},
                      ColorCase{"Light", cl3DLight, 0xC0C0C0}, ColorCase{"InactiveCaption", clInactiveCaption, 0x808080},
                      ColorCase{"WindowText", clWindowText, 0x000000}, ColorCase{"Window", clWindow, 0xFFFFFF},
                      ColorCase{"UnknownIndex", clSystemColor | 200, 0x000000},
                      ColorCase{"Black", clBlack, 0x000000}, ColorCase{"Gray", clGray, 0x808080},
                      ColorCase{"Silver", clSilver, 0xC0C0C0}, ColorCase{"White", clWhite, 0xFFFFFF},
                      ColorCase{"Red", clRed, 0x0000FF}, ColorCase{"StrayHighBits", 0x01123456, 0x123456}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST(Colors, CanvasStoresTheResolvedColour) {
    Sheet sheet(2, 1);
    sheet.canvas.Brush()->SetColor(clInactiveCaption);
    sheet.canvas.FillRect(Rect(0, 0, 1, 1));
    sheet.canvas.SetPixel(1, 0, clRed);
    // Reading back gives the plain grey 0x808080 and not the system index handed to the brush, so
    // pixels have to be compared with resolved colours.
    EXPECT_EQ(sheet.canvas.Pixels(0, 0), clGray);
    EXPECT_EQ(sheet.canvas.Pixels(1, 0), clRed);
    // Red moves from the lowest byte of the TColor to the third byte of the QRgb, and the alpha
    // byte is set to opaque.
    EXPECT_EQ(ToQRgb(clRed), 0xFFFF0000u);
}

// ---- Image list -------------------------------------------------------------------------

TEST(ImageListDraw, IndexesTheListDoesNotHoldDrawNothing) {
    TImageList images(nullptr);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The first image gets index 0, which makes 1 the nearest index past the end in the loop
    // below.
    ASSERT_EQ(images.Add(red), 0);
    Sheet sheet(20, 20);
    for (int index : {-1, 1, INT_MIN, INT_MAX}) images.Draw(&sheet.canvas, 0, 0, index);
    images.Draw(nullptr, 0, 0, 0);
    // A single check is enough for the bad indexes and the null canvas, since none of those calls
    // may leave a mark.
    EXPECT_TRUE(sheet.Changed().empty());

    images.Draw(&sheet.canvas, 10, -8, 0);  // clipped at the top and the right
    // The 16 × 16 image at (10,-8) spans columns 10 to 25 and rows -8 to 7, of which columns 10 to
    // 19 and rows 0 to 7 are on the sheet. The four reads test two opposite corners of that part
    // and the pixels just beyond its left and bottom sides.
    EXPECT_EQ(sheet.canvas.Pixels(10, 0), clRed);
    EXPECT_EQ(sheet.canvas.Pixels(19, 7), clRed);
    EXPECT_EQ(sheet.canvas.Pixels(9, 0), Background);
    EXPECT_EQ(sheet.canvas.Pixels(10, 8), Background);
}

}  // namespace
}  // namespace platform_tests

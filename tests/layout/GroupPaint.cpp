// A group paints a raised 20-pixel header with its caption centred in it and fills its body
// with the bar's colour; while a switch slides other groups, a group that does not move keeps
// its header face and only draws its caption again.

#include <QColor>
#include <algorithm>
#include <utility>

#include "Faces.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelGroup;
using testing_support::PixelAt;
using vcl::TColor;

struct PaintCase {
    const char* name;
    int groups, tested;
    TColor barColor;
    int height;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class GroupPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(GroupPaint, RaisedHeaderAndBodyInTheBarsColour) {
    const PaintCase& c = GetParam();
    Tree tree(0, 200);
    for (int i = 0; i < c.groups; ++i) tree.AddGroup();  // no caption: the header is all face
    tree.bar->SetColor(c.barColor);
    TOmbrelGroup* g = tree.groups[c.tested];
    ASSERT_EQ(g->Height(), c.height);
    g->Repaint();
    const int w = g->Width();
    EXPECT_TRUE(PixelsMatch(*g, vcl::Rect(0, 0, w, 20), [w](int x, int y) { return RaisedFacePixel(x, y, w, 20); }));
    EXPECT_RECT_FILLED(*g, vcl::Rect(0, 20, w, c.height), c.barColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupPaint,
                         ::testing::Values(PaintCase{"ExpandedDefaultColour", 1, 0, vcl::clInactiveCaption, 196},
                                           PaintCase{"ExpandedOwnBarColour", 2, 0, vcl::clTeal, 176},
                                           PaintCase{"CollapsedIsHeaderOnly", 2, 1, vcl::clRed, 20}),
                         CaseName<PaintCase>);

// Pixels of the header that differ from the plain raised face: the caption's ink.
struct Ink {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink CaptionInk(TOmbrelGroup& g) {
    Ink ink;
    const int w = g.Width();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < w; ++x) {
            if (PixelAt(g, x, y) == vcl::ColorToRGB(RaisedFacePixel(x, y, w, 20))) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

TEST(GroupCaption, CentredInTheHeader) {
    Tree tree(1, 200);
    TOmbrelGroup* g = tree.groups[0];
    g->SetCaption("Mail");
    g->Repaint();
    const Ink ink = CaptionInk(*g);
    ASSERT_GT(ink.count, 10);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, g->Width() / 2.0, 3.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 10.0, 3.0);
}

// A caption in a font far taller than the header is clipped to the header.
TEST(GroupCaption, DrawnOnlyInsideTheHeader) {
    Tree tree(1, 200);
    TOmbrelGroup* g = tree.groups[0];
    tree.bar->Font()->SetSize(40);
    g->SetCaption("Wgjq|");
    g->Repaint();
    EXPECT_GT(CaptionInk(*g).count, 20);
    EXPECT_RECT_FILLED(*g, vcl::Rect(0, 20, g->Width(), g->Height()), vcl::clInactiveCaption);
}

QColor InkColour(TOmbrelGroup& g) {
    // The darkest-to-the-face, most saturated pixel of the caption.
    int best = -1;
    QColor found;
    const int w = g.Width();
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const TColor p = PixelAt(g, x, y);
            const QColor q(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
            if (q.saturation() > best) best = q.saturation(), found = q;
        }
    return found;
}

TEST(GroupCaption, BarFontWhileParentFontElseOwnFont) {
    Tree tree(1, 200);
    TOmbrelGroup* g = tree.groups[0];
    g->SetCaption("Mail");
    tree.bar->Font()->SetColor(vcl::clRed);
    ASSERT_TRUE(g->ParentFont());
    g->Repaint();
    QColor ink = InkColour(*g);
    EXPECT_GT(ink.red(), 2 * ink.blue());

    g->Font()->SetColor(vcl::clBlue);
    ASSERT_FALSE(g->ParentFont());
    g->Repaint();
    ink = InkColour(*g);
    EXPECT_GT(ink.blue(), 2 * ink.red());
}

// An ampersand is text, not a mnemonic marker: "&&" draws two of them.
TEST(GroupCaption, AmpersandsAreShownAsThemselves) {
    Tree tree(1, 200);
    TOmbrelGroup* g = tree.groups[0];
    g->SetCaption("&");
    g->Repaint();
    const int one = CaptionInk(*g).count;
    g->SetCaption("&&");
    g->Repaint();
    const int two = CaptionInk(*g).count;
    EXPECT_GT(one, 5);
    EXPECT_GT(two, one * 3 / 2);
}

TEST(GroupCaption, SameTextDoesNotRepaint) {
    Tree tree(1, 200);
    TOmbrelGroup* g = tree.groups[0];
    g->SetCaption("Mail");
    g->Repaint();
    g->SetCaption("Mail");
    EXPECT_FALSE(g->PaintPending());
    g->SetCaption("News");
    EXPECT_TRUE(g->PaintPending());
    EXPECT_EQ(g->Caption(), "News");
}

struct EraseCase {
    const char* name;
    vcl::TCustomControl* (*pick)(Tree&);
    bool erases;
};
void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class EraseBackground : public ::testing::TestWithParam<EraseCase> {};

// Bar, groups and buttons paint their whole area, so they answer the erase as done and draw
// nothing; the arrows let the default erase fill them.
TEST_P(EraseBackground, AnsweredAsDone) {
    const EraseCase& c = GetParam();
    Tree tree(1, 200);
    tree.AddButtons(tree.groups[0], 3);
    vcl::TCustomControl* control = c.pick(tree);
    control->Repaint();
    control->Canvas()->SetPixel(3, 3, vcl::clLime);
    const intptr_t result =
        control->Perform(vcl::WM_ERASEBKGND, reinterpret_cast<intptr_t>(control->Canvas()->Handle()));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(PixelAt(*control, 3, 3), c.erases ? vcl::ColorToRGB(control->Color()) : vcl::clLime);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EraseBackground,
    ::testing::Values(
        EraseCase{"Bar", [](Tree& t) -> vcl::TCustomControl* { return t.bar; }, false},
        EraseCase{"Group", [](Tree& t) -> vcl::TCustomControl* { return t.groups[0]; }, false},
        EraseCase{"Button", [](Tree& t) -> vcl::TCustomControl* { return t.groups[0]->GetButton(0); }, false},
        EraseCase{"DownArrow", [](Tree& t) -> vcl::TCustomControl* { return t.groups[0]->ScrollDownArrow(); }, true}),
    CaseName<EraseCase>);

// Repainted from inside the switch's message processing, groups that slide draw their face;
// groups that keep their top (the target of an upward switch, groups outside the range) leave
// the header as it is on the screen and only draw the caption over it.
TEST(GroupPaintDuringSwitch, StillGroupsLeaveTheirHeaderFace) {
    Tree tree(4, 200);
    for (TOmbrelGroup* g : tree.groups) g->SetCaption("Mail");
    tree.bar->SetActive(tree.groups[3]);
    TOmbrelGroup* outside = tree.groups[0];
    TOmbrelGroup* target = tree.groups[1];
    int frames = 0;
    ObserverScope observer([&] {
        ++frames;
        ASSERT_TRUE(tree.bar->Scrolling());
        for (TOmbrelGroup* still : {outside, target}) {
            ASSERT_FALSE(still->Sliding());
            const int w = still->Width(), h = still->Height();
            still->Canvas()->Brush()->SetColor(vcl::clRed);
            still->Canvas()->FillRect(vcl::Rect(0, 0, w, h));
            still->Repaint();
            const std::pair<int, int> edgePixels[] = {{0, 0}, {1, 1}, {w - 1, 19}, {w - 2, 18}, {0, 19}, {w - 1, 0}};
            for (auto [x, y] : edgePixels) EXPECT_PIXEL(*still, x, y, vcl::clRed) << "frame " << frames;
            int caption = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < w; ++x) caption += PixelAt(*still, x, y) != vcl::clRed;
            EXPECT_GT(caption, 5) << "the caption is drawn over the old header";
            if (h > 20) {
                EXPECT_RECT_FILLED(*still, vcl::Rect(0, 20, w, h), vcl::clInactiveCaption);
            }
        }
        for (TOmbrelGroup* sliding : {tree.groups[2], tree.groups[3]}) {
            ASSERT_TRUE(sliding->Sliding());
            sliding->Repaint();
            const int w = sliding->Width();
            // The old expanded group shrinks below the header's height in the last frames.
            ASSERT_GE(sliding->Height(), 2);
            EXPECT_PIXEL(*sliding, 1, 1, vcl::clWhite);
            EXPECT_PIXEL(*sliding, w - 1, 0, vcl::clBlack);
            EXPECT_PIXEL(*sliding, w - 2, 1, vcl::clGray);
        }
    });
    tree.bar->SetActive(target);
    EXPECT_GT(frames, 0);

    target->Repaint();
    EXPECT_PIXEL(*target, 1, 1, vcl::clWhite);
    EXPECT_PIXEL(*target, target->Width() - 1, 19, vcl::clBlack);
}

}  // namespace
}  // namespace layout_tests

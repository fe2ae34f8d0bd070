// Behaviour a desktop gives its own windows and text: windows placed by their frame, the
// platform's font as the default and followed, tabs in centred captions, and text drawn over
// itself left as it was.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <QApplication>
#include <QFont>

#include "ombrel/platform/graphics/User32.h"

namespace theme_tests {
namespace {

using namespace vcl;

TEST(FormPlacement, LeftAndTopAreTheOuterFramesBothWays) {
    TForm form;
    form.SetBounds(30, 40, 200, 100);
    form.Show();
    // The window system's move and resize events must arrive before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(form.size(), QSize(200, 100)) << "Width and Height stay the client area's";
    EXPECT_EQ(form.Left(), 30);
    EXPECT_EQ(form.Top(), 40);
    form.move(50, 60);  // the user moving the window
    QApplication::processEvents();
    // This move did not go through SetBounds, so values merely kept from that call would still
    // read 30 and 40.
    EXPECT_EQ(form.Left(), 50);
    EXPECT_EQ(form.Top(), 60);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(50, 60));
}

// The application's font for the life of the object.
class ScopedAppFont {
public:
    // The initialiser saves the current font before the body replaces it, so the destructor can
    // bring it back.
    explicit ScopedAppFont(const QFont& font) : FSaved(QApplication::font()) { QApplication::setFont(font); }
    ~ScopedAppFont() { QApplication::setFont(FSaved); }

private:
    QFont FSaved;
};

TEST(PlatformFont, ControlsStartWithItAndThoseFollowingTheirParentFollowIt) {
    // Set before any control exists, because the first checks are of the font that controls take
    // when constructed. The form is deleted before this scope ends, so restoring the font does not
    // reach it.
    const ScopedAppFont start(QFont("DejaVu Serif", 11));
    auto* form = new TForm(nullptr);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    auto* group = new ombrel::TOmbrelGroup(form);
    group->SetParent(bar);
    auto* button = new ombrel::TOmbrelButton(form);  // keeps a font of its own (white captions)
    button->SetParent(group);
    // The list's type is spelled out because the pointers differ in type and a bare braced list
    // could not deduce one.
    for (TControl* c : std::initializer_list<TControl*>{form, bar, group, button}) {
        EXPECT_EQ(c->Font()->Name(), "DejaVu Serif") << c->ClassName();
        EXPECT_EQ(c->Font()->Size(), 11) << c->ClassName();
    }
    // Face, size and weight all differ from the starting font, so the checks below cannot pass on
    // leftovers.
    QFont bold("DejaVu Sans Mono", 10);
    bold.setBold(true);
    // No second scope is needed: start saved the font from before the test, and its destructor
    // undoes this change too.
    QApplication::setFont(bold);
    QApplication::processEvents();
    for (TControl* c : std::initializer_list<TControl*>{form, bar, group}) {
        EXPECT_EQ(c->Font()->Name(), "DejaVu Sans Mono") << c->ClassName();
        EXPECT_EQ(c->Font()->Size(), 10) << c->ClassName();
        EXPECT_TRUE(c->Font()->Style().Contains(fsBold)) << c->ClassName();
        EXPECT_TRUE(c->ParentFont()) << c->ClassName();
    }
    EXPECT_EQ(button->Font()->Name(), "DejaVu Serif") << "a font of its own is not the platform's";
    EXPECT_EQ(button->Font()->Color(), clWhite);
    EXPECT_EQ(button->Height(), 60) << "fixed sizes stay";
    EXPECT_EQ(bar->HeaderHeight(), 20);
    delete form;
}

// Columns of the image that hold a pixel other than white.
std::pair<int, int> InkColumns(const QImage& image) {
    // An all-white image leaves first at the width and last at -1, so for 200 columns last - first
    // is -201 instead of a plausible span.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

QImage Caption(const char* text, UINT format) {
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    // With a clear brush the text fills no background, so the pixels that are not white are those
    // of the glyphs.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clBlack);
    TRect r = Rect(0, 0, 200, 20);
    DrawTextA(canvas.Handle(), text, -1, &r, format);
    return image;
}

TEST(CentredCaptions, TabsAreExpandedAndTheLineStaysCentred) {
    constexpr UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
    const auto [tabFirst, tabLast] = InkColumns(Caption("a\tb", centred));
    const auto [spaceFirst, spaceLast] = InkColumns(Caption("a b", centred));
    EXPECT_GT(tabLast - tabFirst, spaceLast - spaceFirst + 10) << "a tab reaches the next tab stop";
    // The middle of the ink is held against half the 200-pixel width: ink in columns 60 to 139
    // would give 99.5. The tolerance leaves room for the blank margins around glyphs.
    EXPECT_NEAR((tabFirst + tabLast) / 2.0, 100, 3) << "centred as a whole";
    // Left-aligned text expanded them before; it still does, at the same stops.
    const auto [leftFirst, leftLast] = InkColumns(Caption("a\tb", DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS));
    // Spans are compared, not positions, as the two lines start at different columns: 2 to 81 and
    // 60 to 139 both give 79.
    EXPECT_EQ(leftLast - leftFirst, tabLast - tabFirst);
}

TEST(CaptionOverItself, LeavesThePixelsAsTheyWere) {
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(qRgb(0xC0, 0xC0, 0xC0));
    TCanvas canvas(&image);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clBlack);
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    TRect r = Rect(0, 0, 120, 20);
    DrawTextA(canvas.Handle(), "Antialiased", -1, &r, format);
    // A deep copy, which the later draws into image cannot change.
    const QImage once = image.copy();
    // Antialiased edges blend with what lies below, so plain redrawing would darken them each
    // time: black at half coverage turns 0xC0 into 0x60, then into 0x30.
    for (int frame = 0; frame < 5; ++frame) DrawTextA(canvas.Handle(), "Antialiased", -1, &r, format);
    EXPECT_EQ(image, once);
    // Anything else is drawn as asked: other text, or the same text over other pixels.
    DrawTextA(canvas.Handle(), "Other", -1, &r, format);
    EXPECT_NE(image, once);
    // The text and rectangle match an earlier draw but the pixels are plain grey again, so a draw
    // skipped on matching text alone would leave the caption missing.
    image.fill(qRgb(0xC0, 0xC0, 0xC0));
    DrawTextA(canvas.Handle(), "Antialiased", -1, &r, format);
    EXPECT_EQ(image, once);
}

TEST(CaptionOverItself, AHeaderThatStaysDuringASlideKeepsItsPixels) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 300);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    auto* first = new ombrel::TOmbrelGroup(form);
    first->SetCaption("Stays put");
    first->SetParent(bar);
    auto* second = new ombrel::TOmbrelGroup(form);
    second->SetCaption("Opens");
    second->SetParent(bar);
    form->Show();
    QApplication::processEvents();
    // Paints now, so that the reference copy below holds the finished header.
    first->Repaint();
    const QImage header = first->Surface().copy(0, 0, first->Width(), 20);
    std::vector<QImage> frames;
    // Each call copies the header's 20 rows as they stand at that moment, so a change that lasted
    // for one frame of the slide is caught as well.
    Application->OnMessagesProcessed = [&] { frames.push_back(first->Surface().copy(0, 0, first->Width(), 20)); };
    bar->SetActive(second);
    // The lambda refers to locals of this test, so it must be gone from Application before they
    // are.
    Application->OnMessagesProcessed = nullptr;
    // Without a recorded frame the loop below would compare nothing and pass; this also requires
    // that messages are processed before SetActive returns.
    ASSERT_FALSE(frames.empty());
    for (const QImage& frame : frames) EXPECT_EQ(frame, header);
    delete form;
}

}  // namespace
}  // namespace theme_tests

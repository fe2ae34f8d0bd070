#pragma once
// A button as an application builds one: a form owning a bar, one expanded group and the
// button in its first slot, with an image list of solid 32 × 32 images. Helpers read the
// outline square back from the button's surface.

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

#include "support/Pixels.h"

namespace button_test {

// Colours chosen to differ from every colour the button draws with.
constexpr vcl::TColor BarColor = 0x336699;
constexpr vcl::TColor Marker = 0x0000FF;
// The images of the list, by index.
constexpr vcl::TColor ImageColors[] = {0x00FF00, 0x0000C8, 0xC80000};

inline QImage SolidImage(int width, int height, vcl::TColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(vcl::ToQRgb(color));
    return image;
}

struct Scene {
    // A button `width` pixels wide: the group lays it out 2 narrower than itself, and the bar
    // gives the group its width less 4.
    explicit Scene(int width = 100) {
        form = new vcl::TForm(nullptr);
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        bar->SetWidth(width + 6);
        bar->SetColor(BarColor);
        group = new ombrel::TOmbrelGroup(form);
        group->SetParent(bar);
        images = new vcl::TImageList(form);
        images->SetWidth(32);
        images->SetHeight(32);
        for (vcl::TColor c : ImageColors) images->Add(SolidImage(32, 32, c));
        bar->SetImages(images);
        button = AddButton();
        button->SetImage(1);
        button->Repaint();
    }
    ~Scene() { delete form; }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ombrel::TOmbrelButton* AddButton() {
        auto* b = new ombrel::TOmbrelButton(form);
        b->SetParent(group);
        return b;
    }

    vcl::TForm* form;
    ombrel::TOmbrel* bar;
    ombrel::TOmbrelGroup* group;
    vcl::TImageList* images;
    ombrel::TOmbrelButton* button;
};

// Mouse input as the platform's messages.
inline void Move(vcl::TControl& c, int x, int y) { c.Perform(vcl::WM_MOUSEMOVE, 0, vcl::PackPoint(x, y)); }
inline void Leave(vcl::TControl& c) { c.Perform(vcl::CM_MOUSELEAVE); }
enum class Mouse { Left, Right, Middle };
inline const char* MouseName(Mouse m) { return m == Mouse::Left ? "Left" : m == Mouse::Right ? "Right" : "Middle"; }
inline void Press(vcl::TControl& c, Mouse m, int x, int y) {
    const uint32_t msg = m == Mouse::Left ? vcl::WM_LBUTTONDOWN : m == Mouse::Right ? vcl::WM_RBUTTONDOWN : vcl::WM_MBUTTONDOWN;
    c.Perform(msg, 0, vcl::PackPoint(x, y));
}
inline void Release(vcl::TControl& c, Mouse m, int x, int y) {
    const uint32_t msg = m == Mouse::Left ? vcl::WM_LBUTTONUP : m == Mouse::Right ? vcl::WM_RBUTTONUP : vcl::WM_MBUTTONUP;
    c.Perform(msg, 0, vcl::PackPoint(x, y));
}

// One pixel of the outline path and whether it takes the first colour (left and top edges)
// or the second (right and bottom edges). Each corner belongs to one edge only.
struct PathPixel {
    int X, Y;
    bool First;
};
inline std::vector<PathPixel> OutlinePath(int width) {
    const int x1 = width / 2 - 18, x2 = x1 + 36;
    std::vector<PathPixel> path;
    for (int y = 3; y <= 38; ++y) path.push_back({x1, y, true});        // left, upwards from (x1, 38)
    for (int x = x1; x <= x2 - 1; ++x) path.push_back({x, 2, true});    // top, from (x1, 2)
    for (int y = 2; y <= 37; ++y) path.push_back({x2, y, false});       // right, from (x2, 2)
    for (int x = x1 + 1; x <= x2; ++x) path.push_back({x, 38, false});  // bottom, from (x2, 38)
    return path;
}
inline bool OnPath(int width, int x, int y) {
    const int x1 = width / 2 - 18, x2 = x1 + 36;
    return (x == x1 && y >= 3 && y <= 38) || (y == 2 && x >= x1 && x < x2) || (x == x2 && y >= 2 && y <= 37) ||
           (y == 38 && x > x1 && x <= x2);
}

// What the outline square shows.
enum class Look { Untouched, Erased, Raised, Pressed };
inline const char* LookName(Look l) {
    switch (l) {
        case Look::Untouched: return "untouched";
        case Look::Erased: return "erased";
        case Look::Raised: return "raised";
        case Look::Pressed: return "pressed";
    }
    return "?";
}

// Paints the path in the marker colour, so that a handler that draws nothing leaves it.
inline void MarkPath(ombrel::TOmbrelButton& b) {
    for (const PathPixel& p : OutlinePath(b.Width())) b.Canvas()->SetPixel(p.X, p.Y, Marker);
}

// Every pixel of the path that lies on the button shows the look.
inline ::testing::AssertionResult ShowsLook(ombrel::TOmbrelButton& b, Look look) {
    for (const PathPixel& p : OutlinePath(b.Width())) {
        if (p.X < 0 || p.X >= b.Width()) continue;
        vcl::TColor want = BarColor;
        switch (look) {
            case Look::Untouched: want = Marker; break;
            case Look::Erased: want = BarColor; break;
            case Look::Raised: want = p.First ? vcl::clSilver : vcl::clBlack; break;
            case Look::Pressed: want = p.First ? vcl::clBlack : vcl::clSilver; break;
        }
        const vcl::TColor got = testing_support::PixelAt(b, p.X, p.Y);
        if (got != vcl::ColorToRGB(want))
            return ::testing::AssertionFailure() << "outline should look " << LookName(look) << ", but pixel (" << p.X
                                                 << ", " << p.Y << ") is " << testing_support::ColorName(got);
    }
    return ::testing::AssertionSuccess();
}

// No pixel off the outline path differs from the snapshot.
inline ::testing::AssertionResult OnlyPathChanged(ombrel::TOmbrelButton& b, const QImage& before) {
    const QImage& now = b.Surface();
    if (now.size() != before.size()) return ::testing::AssertionFailure() << "the surface changed size";
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != before.pixel(x, y) && !OnPath(b.Width(), x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") off the outline changed";
    return ::testing::AssertionSuccess();
}

}  // namespace button_test

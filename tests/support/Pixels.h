#pragma once
// Pixel helpers for tests that read a control's surface or what the window shows.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <string>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/core/Types.h"

namespace testing_support {

// What the window shows: the image its backing store holds as the last paint or blit left it;
// null when there is none or it is not an image.
inline const QImage* BackingImage(const QWidget* window) {
    QBackingStore* store = window->backingStore();
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

// How many pixels of two images of one size differ; `first` (when given) is set to the first
// of them in row order, or (-1, -1) for none.
int DifferingPixels(const QImage& a, const QImage& b, QPoint* first = nullptr);

// Runs the control's paint cycle now, so its surface holds what Paint draws.
inline void PaintNow(vcl::TCustomControl& control) { control.Repaint(); }

// The pixel's RGB colour, or clInvalid for a point outside the surface.
inline vcl::TColor PixelAt(vcl::TCustomControl& control, int x, int y) {
    const vcl::TColor pixel = control.Canvas()->Pixels(x, y);
    return pixel == vcl::clInvalid ? pixel : vcl::ColorToRGB(pixel);
}

std::string ColorName(vcl::TColor color);

// Sets how many bytes of spare surfaces controls keep, for the life of the object.
class ScopedSpareBudget {
public:
    explicit ScopedSpareBudget(qsizetype bytes) : FSaved(vcl::TCustomControl::SpareSurfaceBudget()) {
        vcl::TCustomControl::SetSpareSurfaceBudget(bytes);
    }
    ~ScopedSpareBudget() { vcl::TCustomControl::SetSpareSurfaceBudget(FSaved); }
    ScopedSpareBudget(const ScopedSpareBudget&) = delete;
    ScopedSpareBudget& operator=(const ScopedSpareBudget&) = delete;

private:
    qsizetype FSaved;
};

// Every pixel of rect (right and bottom exclusive) has the colour.
::testing::AssertionResult RectFilled(vcl::TCustomControl& control, vcl::TRect rect, vcl::TColor color);
#define EXPECT_RECT_FILLED(control, rect, color) EXPECT_TRUE(::testing_support::RectFilled(control, rect, color))

// The pixel has the colour (system colours are resolved first).
::testing::AssertionResult PixelIs(vcl::TCustomControl& control, int x, int y, vcl::TColor color);
#define EXPECT_PIXEL(control, x, y, color) EXPECT_TRUE(::testing_support::PixelIs(control, x, y, color))

}  // namespace testing_support

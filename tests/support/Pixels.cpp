/*
 * Compares pixels for tests, image against image or a control's surface against one expected
 * colour. The surface checks resolve the expected colour with ColorToRGB and read through PixelAt,
 * so both sides are plain RGB, and name a mismatch through ColorName.
 */
#include "support/Pixels.h"

#include <cstdio>

namespace testing_support {

int DifferingPixels(const QImage& a, const QImage& b, QPoint* first) {
    int differing = 0;
    if (first) *first = QPoint(-1, -1);
    // The count is raised before first is tested, so a null first still gets the full count; b
    // must cover the size of a, whose bounds the loops use.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0 && first) *first = QPoint(x, y);
    return differing;
}

std::string ColorName(vcl::TColor color) {
    if (color == vcl::clInvalid) return "outside the surface";
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(vcl::ColorToRGB(color)));
    return text;
}

::testing::AssertionResult RectFilled(vcl::TCustomControl& control, vcl::TRect rect, vcl::TColor color) {
    const vcl::TColor want = vcl::ColorToRGB(color);
    // A rect without rows or columns passes, since no pixel is read.
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const vcl::TColor got = PixelAt(control, x, y);
            if (got != want)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << ColorName(got)
                                                     << ", expected " << ColorName(want);
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PixelIs(vcl::TCustomControl& control, int x, int y, vcl::TColor color) {
    const vcl::TColor got = PixelAt(control, x, y), want = vcl::ColorToRGB(color);
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << ColorName(got) << ", expected "
                                         << ColorName(want);
}

}  // namespace testing_support

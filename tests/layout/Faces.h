#pragma once
// The 3-D faces that groups and arrows draw with DrawEdge (EDGE_RAISED or EDGE_SUNKEN, first
// BF_TOPLEFT, then BF_BOTTOMRIGHT, on the whole rectangle), pixel by pixel.

#include <functional>

#include "Tree.h"

namespace layout_tests {

// Raised: dark-shadow outer and shadow inner on the bottom and right, 3-D light outer and
// highlight inner on the top and left; the bottom-right rings are drawn last and win.
inline vcl::TColor RaisedFacePixel(int x, int y, int w, int h) {
    if (x == w - 1 || y == h - 1) return vcl::clBlack;
    if (x == w - 2 || y == h - 2) return vcl::clGray;
    if (x == 0 || y == 0) return vcl::clSilver;
    if (x == 1 || y == 1) return vcl::clWhite;
    return vcl::clSilver;
}

// Sunken: highlight outer and 3-D light inner on the bottom and right, shadow outer and dark
// shadow inner on the top and left.
inline vcl::TColor SunkenFacePixel(int x, int y, int w, int h) {
    if (x == w - 1 || y == h - 1) return vcl::clWhite;
    if (x == w - 2 || y == h - 2) return vcl::clSilver;
    if (x == 0 || y == 0) return vcl::clGray;
    if (x == 1 || y == 1) return vcl::clBlack;
    return vcl::clSilver;
}

// Compares every pixel of rect with the model; reports the first few that differ.
inline ::testing::AssertionResult PixelsMatch(vcl::TCustomControl& control, vcl::TRect rect,
                                              const std::function<vcl::TColor(int, int)>& model) {
    int wrong = 0;
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const vcl::TColor want = vcl::ColorToRGB(model(x, y));
            const vcl::TColor got = testing_support::PixelAt(control, x, y);
            if (got == want) continue;
            if (++wrong <= 5)
                result << "pixel (" << x << ", " << y << ") is " << testing_support::ColorName(got) << ", expected "
                       << testing_support::ColorName(want) << "; ";
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return result << wrong << " pixels differ";
}

}  // namespace layout_tests

#pragma once
// The fixed sizes of the side-bar controls, in logical pixels (the format of their captions is
// in Caption.h). None of them can be changed: the bar, its groups, their arrows and buttons are
// laid out and painted from these numbers, and code that places or points at parts of a bar
// (the tools, the benchmarks) takes them from here.

namespace ombrel::metrics {

// The bar: its size when created, and the sunken frame it draws round its groups, which
// also insets every group from the bar's edges.
inline constexpr int BarWidth = 100;
inline constexpr int BarHeight = 200;
inline constexpr int FrameWidth = 2;

// A collapsed group's height and every group's header strip.
inline constexpr int HeaderHeight = 20;
// During a slide, the group after the one that keeps its top follows it this far below.
inline constexpr int SlideGap = 1;

// The button slots of a group: the first one's top, the height of each (also the step from
// one to the next) and the inset of a button from the group's left and right edges. Buttons
// scrolled out above the first slot are parked at ParkedBound for all four bounds.
inline constexpr int FirstSlotTop = 25;
inline constexpr int SlotHeight = 60;
inline constexpr int ButtonInset = 1;
inline constexpr int ParkedBound = -100;

// The scroll arrows: square, ArrowRightInset from the group's right edge to the arrow's left
// (so 5 pixels are left on its right), the up arrow UpArrowGap below the header, the down
// arrow DownArrowRise above the group's bottom edge.
inline constexpr int ArrowSize = 16;
inline constexpr int ArrowRightInset = 21;
inline constexpr int UpArrowGap = 5;
inline constexpr int DownArrowRise = 20;

// A button: the band at its bottom that holds the caption, the square outline drawn round
// the icon (from Width / 2 - OutlineHalf to Width / 2 + OutlineHalf, rows OutlineTop to
// OutlineBottom) and the hot zone, the column of 2 × HotZoneHalf pixels in the middle in which
// the pointer lights the outline.
inline constexpr int CaptionBand = 20;
inline constexpr int OutlineHalf = 18;
inline constexpr int OutlineTop = 2;
inline constexpr int OutlineBottom = 38;
inline constexpr int HotZoneHalf = 20;

}  // namespace ombrel::metrics

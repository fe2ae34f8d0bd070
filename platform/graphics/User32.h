#pragma once
// The user32-style drawing calls the controls use, on the canvas handle.

#include <cstdint>

#include "ombrel/platform/graphics/Canvas.h"
#include "ombrel/platform/core/Types.h"

namespace vcl {

using UINT = uint32_t;
using BOOL = int;

// DrawEdge borders: each names one ring of the edge and its look.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;  // 5
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;  // 10
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// DrawEdge sides and options.
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;          // 3
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;  // 12
constexpr UINT BF_RECT = BF_TOPLEFT | BF_BOTTOMRIGHT;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_ADJUST = 0x2000;

// Draws up to two one-pixel rings inside rc: the outer ring on rc, the inner ring on rc shrunk
// by one pixel on each side this call draws. Colours (system colours, see ColorToRGB):
//   raised outer: top/left cl3DLight,     bottom/right cl3DDkShadow
//   raised inner: top/left clBtnHighlight, bottom/right clBtnShadow
//   sunken outer: top/left clBtnShadow,    bottom/right clBtnHighlight
//   sunken inner: top/left cl3DDkShadow,   bottom/right cl3DLight
// Pixels of one ring on its rectangle (l, t, r, b), whatever other sides are drawn:
//   BF_LEFT   column l,   rows t to b - 2       BF_TOP    row t,   columns l to r - 2
//   BF_RIGHT  column r-1, rows t to b - 1       BF_BOTTOM row b-1, columns l to r - 1
// so within a ring the top-right and bottom-left corners belong to the right and bottom sides.
// Two calls are not one: BF_TOPLEFT then BF_BOTTOMRIGHT on (l, t, r, b) lights what BF_RECT
// lights except the pixels (r - 2, t) and (l, b - 2), which the second call's inner ring, on
// (l, t, r - 1, b - 1), paints in its bottom/right colour over the first call's outer ring.
// BF_MIDDLE fills what lies inside the rings with clBtnFace; BF_ADJUST shrinks rc by the rings
// drawn. Other flags are ignored. Returns 0 only for a null dc or rc.
BOOL DrawEdge(HDC dc, TRect* rc, UINT edge, UINT flags);

// DrawTextA formats (the classic values).
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Draws UTF-8 text (count bytes, or up to the terminating zero when count is negative) into
// rc with the canvas font and its colour, clipped to rc unless DT_NOCLIP. DT_SINGLELINE keeps
// one line (line breaks are drawn as spaces); without it, lines break at line breaks and, with
// DT_WORDBREAK, between words. DT_VCENTER and DT_BOTTOM apply to single lines. Without
// DT_NOPREFIX an ampersand underlines the next character and "&&" draws one ampersand. A solid
// canvas brush fills the text's background; a clear one leaves it, and the same text drawn
// again over the pixels it left (same place, font, colour and format) leaves them as they were
// instead of darkening the antialiased edges. DT_EXPANDTABS expands tabs to stops every eight
// widths of an "x" (Qt's stops), in centred and right-aligned single lines too (the line is laid out
// with its tabs, then placed). DT_CALCRECT measures into rc and draws nothing. Coordinates are
// logical pixels; text is drawn at the surface's resolution. Returns the height of the text drawn.
int DrawTextA(HDC dc, const char* text, int count, TRect* rc, UINT format);

// Whether pt lies in rc, right and bottom exclusive.
BOOL PtInRect(const TRect* rc, TPoint pt);

}  // namespace vcl

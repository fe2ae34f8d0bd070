#pragma once
// Where system colours (TColor values with the top bit set) come from.
//
// The palette scheme (the default) resolves them from the application's QPalette, active
// group, through one table, and follows palette changes:
//
//   index  colour                   role                 fitted so that
//    0     clScrollBar              Button
//    1     clBackground             Window
//    2     clActiveCaption          Highlight
//    3     clInactiveCaption        Dark                 see below (the bar's body)
//    4     clMenu                   Window
//    5     clWindow                 Base
//    6     clWindowFrame            Shadow
//    7     clMenuText               WindowText
//    8     clWindowText             WindowText           4.5:1 against clBtnFace
//    9     clCaptionText            HighlightedText
//   10/11  clActive/InactiveBorder  Window
//   12     clAppWorkSpace           Mid
//   13     clHighlight              Highlight
//   14     clHighlightText          HighlightedText
//   15     clBtnFace                Button
//   16     clBtnShadow              Dark
//   17     clGrayText               Text (disabled group)
//   18     clBtnText                ButtonText           4.5:1 against clBtnFace
//   19     clInactiveCaptionText    Light
//   20     clBtnHighlight           Light
//   21     cl3DDkShadow             Shadow
//   22     cl3DLight                Midlight
//   23     clInfoText               ToolTipText
//   24     clInfoBk                 ToolTipBase
//
// Text colours that would fall below 4.5:1 against the button face become black or white,
// whichever reads better. clInactiveCaption is the body behind fixed colours that controls
// draw on it (white captions, silver and black outlines and frame lines), so its lightness is
// moved, hue kept, into the relative-luminance band [0.10, 0.142]: white on it is at least
// 5.4:1, silver and black at least 3:1, in any palette.
//
// The classic scheme is the fixed grey 3-D table (button face and 3-D light silver, shadow and
// inactive caption grey, highlight white, dark shadow black), for pictures that must not
// depend on the desktop. Fixed colours are never remapped by either scheme.

#include <QColor>
#include <cstdint>
#include <functional>

namespace vcl {

enum class TColorScheme : uint8_t { csPaletteColors, csClassicColors };
using enum TColorScheme;

TColorScheme ColorScheme();
// Choosing another scheme repaints every control.
void SetColorScheme(TColorScheme scheme);

// The RGB value (0x00BBGGRR) of system colour `index`; black for an index the table lacks.
uint32_t SystemColorRGB(uint32_t index);

// WCAG 2 relative luminance and contrast ratio (1 to 21).
double RelativeLuminance(QColor color);
double ContrastRatio(QColor a, QColor b);

// Called after the colours that system colours resolve to changed (scheme or palette); the
// widgets layer repaints its controls from here.
void SetSystemColorsChangedHandler(std::function<void()> handler);
// Forgets the resolved palette table; the next resolution reads the palette again.
void SystemColorsChanged();

}  // namespace vcl

#pragma once
// How the controls draw their captions (a group's header text, a button's caption band).

#include <string>

#include "ombrel/platform/graphics/Canvas.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/core/Types.h"
#include "ombrel/platform/graphics/User32.h"

namespace ombrel {

// Group headers and button captions: one line centred both ways in its rectangle and clipped
// to it, tabs expanded, an ampersand shown as itself (0x875).
inline constexpr vcl::UINT CaptionFormat =
    vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_WORDBREAK | vcl::DT_SINGLELINE | vcl::DT_EXPANDTABS | vcl::DT_NOPREFIX;

// Draws `text` in `font` over what `rect` of the canvas shows, in CaptionFormat.
void DrawCaption(vcl::TCanvas& canvas, const std::string& text, vcl::TRect rect, const vcl::TFont& font);

}  // namespace ombrel

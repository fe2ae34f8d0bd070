#pragma once
// The platform's focus rectangle (the application style's), drawn onto a control's surface.

#include "ombrel/platform/core/Types.h"

namespace vcl {
class TCustomControl;
}

namespace ombrel {

// Draws the style's focus frame on `rect` of the control's surface, in its client coordinates.
void DrawFocusFrame(vcl::TCustomControl& control, const vcl::TRect& rect);

}  // namespace ombrel

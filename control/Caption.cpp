/*
 * Draws a caption through the canvas's own font and brush, leaving both changed.
 */
#include "ombrel/control/Caption.h"

namespace ombrel {

using namespace vcl;

void DrawCaption(TCanvas& canvas, const std::string& text, TRect rect, const TFont& font) {
    canvas.Font()->Assign(font);
    // Otherwise the brush colour would fill behind the letters.
    canvas.Brush()->SetStyle(bsClear);
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &rect, CaptionFormat);
}

}  // namespace ombrel

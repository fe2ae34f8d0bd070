/*
 * Draws a scroll arrow and turns a mouse release on it into one scroll step of its group. A press
 * sets the pressed state and draws the sunken face at once; the release clears both, then calls
 * the group in the direction of the style. The arrow keeps no scroll position itself.
 */
#include "ombrel/control/OmbrelScroll.h"

#include "ombrel/control/Metrics.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/graphics/User32.h"

namespace ombrel {

using namespace vcl;

TOmbrelScroll::TOmbrelScroll(TComponent* owner) : TCustomControl(owner) {
    SetWidth(metrics::ArrowSize);
    SetHeight(metrics::ArrowSize);
    FStyle = osUp;
}

void TOmbrelScroll::WndProc(TMessage& message) {
    // Answered without the base class, so the result set by the handler stands.
    if (message.Msg == CM_DESIGNHITTEST) {
        CMDesignHitTest(message);
        return;
    }
    TCustomControl::WndProc(message);
}

// The designer hands presses on the arrow to the arrow, so a designed group can be scrolled.
void TOmbrelScroll::CMDesignHitTest(TMessage& message) { message.Result = 1; }

void TOmbrelScroll::DrawButton(bool down) {
    TCanvas* canvas = Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    canvas->Brush()->SetColor(clSilver);
    canvas->FillRect(r);
    const UINT edge = down ? EDGE_SUNKEN : EDGE_RAISED;
    // Without BF_ADJUST, DrawEdge leaves r as it is, so both calls work on the full face.
    DrawEdge(canvas->Handle(), &r, edge, BF_TOPLEFT);
    DrawEdge(canvas->Handle(), &r, edge, BF_BOTTOMRIGHT);
    // Four one-pixel rows, 7, 5, 3 and 1 pixels wide, at fixed coordinates.
    canvas->Pen()->SetColor(clBlack);
    // LineTo leaves out its end pixel: at i = 0 columns 4 to 10 are drawn, at i = 3 only column 7.
    // For osUp that runs from row 9 to the tip at row 6; otherwise the tip is at row 9.
    for (int i = 0; i < 4; ++i) {
        const int row = FStyle == osUp ? 9 - i : 6 + i;
        canvas->MoveTo(4 + i, row);
        canvas->LineTo(11 - i, row);
    }
}

void TOmbrelScroll::Paint() { DrawButton(false); }

void TOmbrelScroll::MouseDown(TMouseButton, TShiftState, int, int) {
    FPressed = true;
    DrawButton(true);
}

void TOmbrelScroll::MouseUp(TMouseButton, TShiftState, int, int) {
    FPressed = false;
    DrawButton(false);
    // Checked after the redraw, so an arrow with no group still comes back up.
    if (!FGroup) return;
    if (FStyle == osUp) FGroup->ScrollUp();
    else FGroup->ScrollDown();
}

}  // namespace ombrel

#include "ombrel/control/OmbrelButton.h"

#include "ombrel/control/Caption.h"
#include "ombrel/control/Metrics.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelAccessible.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelNavigator.h"
#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/graphics/User32.h"

namespace ombrel {

using namespace vcl;

namespace {

TOmbrel* BarOf(const TOmbrelGroup* group) { return group ? group->Bar() : nullptr; }

}  // namespace

TOmbrelButton::TOmbrelButton(TComponent* owner) : TCustomControl(owner) {
    FGroup = nullptr;
    FImageIndex = 0;
    Font()->SetColor(clWhite);
    SetParentFont(false);
    SetHearsSiblingRemovals(false);  // a form may own a hundred thousand buttons
}

TOmbrelButton::~TOmbrelButton() {
    // Deleted buttons have left their group already. One destroyed without delete (a member
    // or stack object) leaves it here, while the group can still tell it is a button.
    if (Parent()) SetParent(nullptr);
}

TColor TOmbrelButton::BackColor() const {
    return BodyColorOf(BarOf(FGroup));
}

void TOmbrelButton::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case CM_MOUSELEAVE: CMMouseLeave(message); break;
        default: TCustomControl::WndProc(message);
    }
}

void TOmbrelButton::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

void TOmbrelButton::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Invalidate();
    NotifyCaptionChanged(this);
}

void TOmbrelButton::SetImage(int index) {
    if (index == FImageIndex) return;
    FImageIndex = index;
    Invalidate();
}

// Gate order: unchanged bounds, no group, the group's layout running: taken. Otherwise a new
// Top is taken and the group re-sorts its buttons by Top; any other change is refused.
void TOmbrelButton::SetBounds(int left, int top, int width, int height) {
    const bool same = left == Left() && top == Top() && width == Width() && height == Height();
    if (same || !FGroup || FGroup->FUpdating) {
        TCustomControl::SetBounds(left, top, width, height);
    } else if (top != Top()) {
        TCustomControl::SetBounds(left, top, width, height);
        if (FGroup) FGroup->ReorderButtons();
    }
}

void TOmbrelButton::Paint() {
    using metrics::CaptionBand;
    TCanvas* canvas = Canvas();
    const int w = Width(), h = Height();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(BackColor());
    canvas->FillRect(Rect(0, 0, w, h));
    if (TOmbrel* bar = BarOf(FGroup)) {
        if (TImageList* images = bar->Images(); images && FImageIndex != 0)
            images->Draw(canvas, Saturate((int64_t{w} - images->Width()) / 2),
                         Saturate((int64_t{h} - CaptionBand - images->Height()) / 2), FImageIndex, true);
    }
    TRect band = Rect(1, Saturate(int64_t{h} - CaptionBand), Saturate(int64_t{w} - 2), h);
    DrawCaption(*canvas, FCaption, band, ParentFont() && FGroup ? *FGroup->Font() : *Font());
    if (TOmbrel* bar = BarOf(FGroup)) bar->Navigator()->PaintButtonFocus(this);
}

// One closed path: left edge up, top edge right, right edge down, bottom edge left. The
// first two take the first colour, the last two the second.
void TOmbrelButton::DrawOutline(bool erase, bool down) {
    using metrics::OutlineHalf, metrics::OutlineTop, metrics::OutlineBottom;
    TCanvas* canvas = Canvas();
    const int x1 = Width() / 2 - OutlineHalf, x2 = x1 + 2 * OutlineHalf;
    TColor first, second;
    if (erase) first = second = BackColor();
    else if (down) first = clBlack, second = clSilver;
    else first = clSilver, second = clBlack;
    // The same path in the same colours over pixels nothing has touched since it was drawn
    // (the surface's key changes with every drawing on it, and with a surface made anew)
    // changes no pixel: only the pen is left as the path leaves it. The pointer moving on
    // inside the hot zone, or outside it, then costs no drawing.
    const TOutline outline{x1, first, second};
    if (outline == FOutline && HoldsSurface() && Surface().cacheKey() == FOutlineKey) {
        canvas->Pen()->SetColor(second);
        canvas->MoveTo(x1, OutlineBottom);
        return;
    }
    {
        const TCanvas::TBatch batch(*canvas);  // one look-up of the surface, one blit of the square
        canvas->Pen()->SetColor(first);
        canvas->MoveTo(x1, OutlineBottom);
        canvas->LineTo(x1, OutlineTop);
        canvas->LineTo(x2, OutlineTop);
        if (!erase) canvas->Pen()->SetColor(second);
        canvas->LineTo(x2, OutlineBottom);
        canvas->LineTo(x1, OutlineBottom);
    }
    FOutline = outline;
    FOutlineKey = HoldsSurface() ? Surface().cacheKey() : 0;
}

// The pointer-state table, state (FHot, FPressed) by event:
//
//   state           move in            move out             press             release          leave
//   idle   (F, F)   raised; hot        erase; idle          nothing; idle     erase; idle      erase; idle
//   hot    (T, F)   raised; hot        erase; idle          pressed; pressed  erase; hot       erase; idle
//   pressed (T, T)  pressed; pressed   erase; pressed away  pressed; pressed  raised; hot      erase; idle
//   away   (F, T)   pressed; pressed   erase; pressed away  nothing; away     raised; idle     erase; idle
void TOmbrelButton::MouseMove(TShiftState, int x, int y) {
    const int mid = Width() / 2;
    const TRect hotZone = Rect(mid - metrics::HotZoneHalf, 0, mid + metrics::HotZoneHalf, Height());
    if (PtInRect(&hotZone, Point(x, y))) {
        DrawOutline(false, FPressed);
        FHot = true;
    } else {
        DrawOutline(true, FPressed);
        FHot = false;
    }
}

void TOmbrelButton::MouseDown(TMouseButton, TShiftState, int, int) {
    if (!FHot) return;
    DrawOutline(false, true);
    FPressed = true;
}

void TOmbrelButton::MouseUp(TMouseButton, TShiftState, int, int) {
    DrawOutline(!FPressed, false);
    FPressed = false;
}

void TOmbrelButton::CMMouseLeave(TMessage&) {
    DrawOutline(true, FPressed);
    FPressed = false;
    FHot = false;
}

}  // namespace ombrel

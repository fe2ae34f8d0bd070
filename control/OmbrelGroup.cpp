#include "ombrel/control/OmbrelGroup.h"

#include <algorithm>

#include "ombrel/control/Caption.h"
#include "ombrel/control/Metrics.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelAccessible.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelNavigator.h"
#include "ombrel/control/OmbrelScroll.h"
#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/graphics/User32.h"

namespace ombrel {

using namespace vcl;

TOmbrelGroup::TOmbrelGroup(TComponent* owner) : TCustomControl(owner) {
    FBar = nullptr;
    FButtonHeight = metrics::SlotHeight;
    FTopIndex = 0;
    Font()->SetColor(clBlack);
    SetParentFont(true);
    // During a slide a group that does not move leaves its header face as it was.
    SetKeepsSurface(true);
    // Its picture hangs from its top-left corner, so Qt moves its pixels with it and asks for
    // nothing but the part a resize adds (see InvalidateResized).
    setAttribute(Qt::WA_StaticContents);

    FScrollUp = new TOmbrelScroll(nullptr);
    FScrollUp->SetParent(this);
    FScrollUp->FStyle = osUp;
    FScrollUp->FGroup = this;
    FScrollUp->Hide();
    FScrollUp->SetTop(metrics::FirstSlotTop);

    FScrollDown = new TOmbrelScroll(nullptr);
    FScrollDown->SetParent(this);
    FScrollDown->FStyle = osDown;
    FScrollDown->FGroup = this;
    FScrollDown->Hide();

    SetControlStyle(ControlStyle().Include(csAcceptsControls));
    SetHearsSiblingRemovals(false);  // its owner may hold thousands of groups and buttons
}

TOmbrelGroup::~TOmbrelGroup() {
    // A group destroyed without delete (a member or stack object) is still parented here; the
    // platform's own removal would come after this class is gone, when the bar no longer
    // recognises it as a group and would keep listing it.
    if (Parent()) SetParent(nullptr);
    delete FScrollUp;
    FScrollUp = nullptr;
    delete FScrollDown;
    FScrollDown = nullptr;
    for (TOmbrelButton* button : FButtons) button->FGroup = nullptr;
    FButtons.Clear();
}

// A group outside any bar draws with the header height a bar would give it.
int TOmbrelGroup::HeaderHeight() const { return FBar ? FBar->FHeaderHeight : metrics::HeaderHeight; }

TColor TOmbrelGroup::BodyColor() const { return BodyColorOf(FBar); }

void TOmbrelGroup::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case CM_CONTROLCHANGE: CMControlChange(message); break;
        default: TCustomControl::WndProc(message);
    }
}

void TOmbrelGroup::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

void TOmbrelGroup::CMControlChange(TMessage& message) {
    TCustomControl::WndProc(message);
    const TCMControlChange change{message};
    if (change.Inserting()) InsertButton(change.Control());
    else if (!ForgetArrow(change.Control())) RemoveButton(change.Control());
}

// Code that deletes an arrow or takes it elsewhere has taken it from the group: the group no
// longer frees it and lays out without it.
bool TOmbrelGroup::ForgetArrow(TControl* control) {
    TOmbrelScroll** arrow = control == FScrollUp ? &FScrollUp : control == FScrollDown ? &FScrollDown : nullptr;
    if (!arrow) return false;
    (*arrow)->FGroup = nullptr;
    *arrow = nullptr;
    return true;
}

void TOmbrelGroup::InsertButton(TControl* control) {
    auto* button = dynamic_cast<TOmbrelButton*>(control);
    if (!button) return;
    button->FGroup = this;
    FButtons.Add(button);
    if (!Loading()) UpdateButtons();
}

void TOmbrelGroup::RemoveButton(TControl* control) {
    auto* button = dynamic_cast<TOmbrelButton*>(control);
    if (!button) return;
    FButtons.RemoveLast(button);  // listed once; a failed read removes the newest first
    button->FGroup = nullptr;
    if (FTopIndex > FButtons.Count() - 1 && FTopIndex != 0) --FTopIndex;
    if (!Loading()) UpdateButtons();
}

// Held while loading: each joining button would lay out every button again.
void TOmbrelGroup::Loaded() {
    TCustomControl::Loaded();
    UpdateButtons();
}

void TOmbrelGroup::UpdateButtons() {
    FUpdating = true;
    if (FScrollUp) FScrollUp->Hide();
    if (FScrollDown) FScrollDown->Hide();
    using metrics::ParkedBound, metrics::FirstSlotTop, metrics::DownArrowRise, metrics::ButtonInset;
    for (int i = 0; i < FTopIndex; ++i) {
        FButtons[i]->SetBounds(ParkedBound, ParkedBound, ParkedBound, ParkedBound);
        FButtons[i]->Hide();
    }
    bool overflow = false;
    int64_t y = FirstSlotTop;
    for (int i = FTopIndex; i < FButtons.Count(); ++i) {
        if (y + FButtonHeight > Height()) {
            if (FScrollDown) FScrollDown->SetTop(Saturate(int64_t{Height()} - DownArrowRise));
            overflow = true;
        }
        FButtons[i]->SetBounds(ButtonInset, Saturate(y), Saturate(int64_t{Width()} - 2 * ButtonInset), FButtonHeight);
        FButtons[i]->Show();
        y += FButtonHeight;
    }
    if (overflow && FBar && FBar->FActiveGroup == this && FScrollDown) FScrollDown->Show();
    if (FScrollUp) {
        FScrollUp->SetTop(Saturate(int64_t{HeaderHeight()} + metrics::UpArrowGap));
        FScrollUp->SetVisible(FTopIndex != 0);
    }
    // Both arrows above all buttons, the down arrow topmost; raising costs a walk over the
    // window's widgets, so only when they are not on top already.
    const int n = ControlCount();
    const int arrows = (FScrollUp ? 1 : 0) + (FScrollDown ? 1 : 0);
    const bool onTop = (!FScrollDown || Controls(n - 1) == FScrollDown) &&
                       (!FScrollUp || Controls(n - arrows) == FScrollUp);
    if (!onTop) {
        if (FScrollUp) FScrollUp->BringToFront();
        if (FScrollDown) FScrollDown->BringToFront();
    }
    FUpdating = false;
    if (FTopIndex != FAnnouncedTopIndex) {
        FAnnouncedTopIndex = FTopIndex;
        Q_EMIT topIndexChanged(FTopIndex);
    }
}

void TOmbrelGroup::ScrollDown() {
    if (FTopIndex < FButtons.Count() - 1) {
        ++FTopIndex;
        UpdateButtons();
    }
}

void TOmbrelGroup::ScrollUp() {
    if (FTopIndex > 0) {
        --FTopIndex;
        UpdateButtons();
    }
}

int TOmbrelGroup::CompareButtonTops(TOmbrelButton* a, TOmbrelButton* b) {
    if (a->Top() < b->Top()) return -1;
    if (a->Top() > b->Top()) return 1;
    return 0;
}

void TOmbrelGroup::ReorderButtons() {
    FButtons.Sort(&TOmbrelGroup::CompareButtonTops);
    UpdateButtons();
}

TOmbrelButton* TOmbrelGroup::GetButton(int index) const {
    if (index < 0 || index > FButtons.Count() - 1) return nullptr;
    return FButtons[index];
}

void TOmbrelGroup::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Invalidate();
    NotifyCaptionChanged(this);
}

void TOmbrelGroup::SetBounds(int left, int top, int width, int height) {
    const bool same = left == Left() && top == Top() && width == Width() && height == Height();
    if (FBar && FBar->FUpdating) {
        TCustomControl::SetBounds(left, top, width, height);
        // Also when the bounds stay as they were: a group read from a form file has its stored
        // bounds before it joins, so the bar's first layout may change nothing but the arrows.
        const int arrowLeft = Saturate(int64_t{Width()} - metrics::ArrowRightInset);
        if (FScrollUp) FScrollUp->SetLeft(arrowLeft);
        if (FScrollDown) FScrollDown->SetLeft(arrowLeft);
    } else if (same || !FBar) {
        TCustomControl::SetBounds(left, top, width, height);
    }
}

bool TOmbrelGroup::FaceDrawn() const { return !FBar || !FBar->FScrolling || FSliding; }

// What a paint draws at a pixel depends on the width but not on the height: the header face,
// the caption and the focus frame lie in the header rows, the body below is one colour. So at
// the same width the rows a resize keeps already hold what a paint would draw there (the
// surface keeps its pixels), provided the header holds a drawn face whenever a paint would
// draw one now.
void TOmbrelGroup::InvalidateResized(int oldWidth, int oldHeight) {
    if (Width() != oldWidth || oldHeight < HeaderHeight() || (FaceDrawn() && !FFaceHeld)) {
        Invalidate();
        return;
    }
    InvalidatePart(Rect(0, oldHeight, Width(), Height()));
}

void TOmbrelGroup::CoverUnder(const TOmbrelGroup* next, int top, int height, bool apply) {
    int rows = 0;
    // Above this group on screen: a later child of the same widget.
    const QWidget* parent = parentWidget();
    const bool above = next && parent && next->parentWidget() == parent &&
                       parent->children().indexOf(next) > parent->children().indexOf(this);
    if (above && next->isVisible() && next->Left() <= Left() &&
        int64_t{next->Left()} + next->Width() >= int64_t{Left()} + Width()) {
        const int64_t overlap = int64_t{top} + height - next->Top();
        if (overlap > 0 && overlap <= next->Height() && next->Top() >= top) rows = static_cast<int>(overlap);
    }
    SetQtBottomCut(rows, apply);
}

void TOmbrelGroup::Paint() {
    TCanvas* canvas = Canvas();
    const int h = HeaderHeight();
    canvas->Brush()->SetColor(BodyColor());
    const TRect part = PaintRect();
    if (part == ClientRect()) {
        canvas->FillRect(Rect(0, h, Width(), Height()));
    } else {
        // Only rows a resize added: body, unless they reach into the header.
        canvas->FillRect(Rect(std::max(part.Left, 0), std::max(part.Top, h), std::min(part.Right, Width()),
                              std::min(part.Bottom, Height())));
        if (part.Top >= h) return;
    }

    TRect header = Rect(0, 0, Width(), h);
    canvas->Brush()->SetColor(clBtnFace);
    const bool faceDrawn = FaceDrawn();
    FFaceHeld = faceDrawn;
    if (faceDrawn) {
        canvas->FillRect(header);
        DrawEdge(canvas->Handle(), &header, EDGE_RAISED, BF_TOPLEFT);
        DrawEdge(canvas->Handle(), &header, EDGE_RAISED, BF_BOTTOMRIGHT);
    }
    DrawCaption(*canvas, FCaption, header, ParentFont() && FBar ? *FBar->Font() : *Font());
    if (faceDrawn && FBar) FBar->Navigator()->PaintHeaderFocus(this);
}

void TOmbrelGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (FBar && y < HeaderHeight()) FBar->Navigator()->HeaderPressed(this);
    if (button == mbLeft && FBar && FBar->FActiveGroup != this) FBar->SetActive(this);
}

}  // namespace ombrel

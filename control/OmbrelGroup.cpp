#include "ombrel/control/OmbrelGroup.h"

#include <algorithm>
#include <optional>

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
    // Buttons do not depend on one another, and a group may hold thousands.
    SetFreesChildrenInOrder(true);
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

namespace {

bool Overlap(const TControl* a, const TControl* b) {
    if (!a->Visible() || !b->Visible() || a->Width() <= 0 || a->Height() <= 0 || b->Width() <= 0 ||
        b->Height() <= 0)
        return false;
    const int64_t aRight = int64_t{a->Left()} + a->Width(), aBottom = int64_t{a->Top()} + a->Height();
    const int64_t bRight = int64_t{b->Left()} + b->Width(), bBottom = int64_t{b->Top()} + b->Height();
    return a->Left() < bRight && b->Left() < aRight && a->Top() < bBottom && b->Top() < aBottom;
}

struct TArrowState {
    TRect bounds{};
    bool visible = false;
    bool operator==(const TArrowState&) const = default;
};

TArrowState StateOf(const TControl* arrow) {
    return arrow ? TArrowState{arrow->BoundsRect(), arrow->Visible()} : TArrowState{};
}

// Tells whether a layout's own calls made every change of a child's bounds, visibility or
// constraints that happened while it ran: each call that changes its control counts one
// change, each other call none. Code that a call runs (a message handler) and that changes
// children besides, or the same child once more, makes the count differ, and the layout is
// then not known to stand.
struct TStepCount {
    uint64_t expected = 0;
    bool lost = false;
    // `control` is re-read after the call: code it ran may have taken an arrow from the group.
    template <class C, class Op>
    void Step(C* const& control, Op op) {
        C* const was = control;
        const TArrowState before = StateOf(was);
        op();
        if (control != was) lost = true;
        else if (!(StateOf(control) == before)) ++expected;
    }
};

}  // namespace

void TOmbrelGroup::InsertButton(TControl* control) {
    auto* button = dynamic_cast<TOmbrelButton*>(control);
    if (!button) return;
    button->FGroup = this;
    FButtons.Add(button);
    ++FListChanges;
    if (Loading()) return;
    if (!JoinLaidOut(button)) UpdateButtons();
}

void TOmbrelGroup::RemoveButton(TControl* control) {
    auto* button = dynamic_cast<TOmbrelButton*>(control);
    if (!button) return;
    FButtons.RemoveLast(button);  // listed once; a failed read removes the newest first
    button->FGroup = nullptr;
    ++FListChanges;
    if (FTopIndex > FButtons.Count() - 1 && FTopIndex != 0) --FTopIndex;
    if (Loading()) return;
    UpdateButtons();
}

// Everything the placing of the buttons reads: the group's width, its scroll position and slot
// height, its list of buttons, and (through ChildChanges) every child's bounds, visibility and
// constraints. The height only decides where the down arrow goes and whether it shows, and the
// arrows are hidden, placed and shown on every layout, so neither is part of it. Whatever else
// changes a button goes through one of these.
TOmbrelGroup::TLaidOut TOmbrelGroup::LayoutInputs() const {
    return {true, Width(), FTopIndex, FButtonHeight, FButtons.Count(), FListChanges, ChildChanges()};
}

// Right after a complete layout every button stands where UpdateButtons puts it, so the next
// one would move and show none of them again; the group remembers what that layout was made
// for. Only when nothing but the layout's own calls changed anything while it ran: a handler
// that moved a child, resized the group, changed its list or laid it out again leaves nothing
// promised.
void TOmbrelGroup::NoteLaidOut(const TLaidOut& before, const TArrowsLaidOut& arrows, uint64_t run, bool clean) {
    TLaidOut now = LayoutInputs();
    const uint64_t childChanges = now.childChanges;
    now.childChanges = before.childChanges;
    if (clean && run == FLayoutRuns && now == before) {
        now.childChanges = childChanges;
        FLaidOut = now;
        FArrowsLaidOut = arrows;
        FArrowsLaidOut.valid = ArrowInputs() == arrows;
    } else {
        FLaidOut.valid = false;
        FArrowsLaidOut.valid = false;
    }
}

TOmbrelGroup::TArrowsLaidOut TOmbrelGroup::ArrowInputs() const {
    return {true, Height(), FBar && FBar->FActiveGroup == this, FBar};
}

// Whether Qt may raise the arrows later, after the join of `button`: the buttons stacked above
// them in Qt's order until then are the ones that joined since Qt last raised them, and none
// of those overlaps them (each was checked as it joined, against arrows that have not moved
// since: `arrowsKept`).
bool TOmbrelGroup::ArrowsOnTop() const {
    const int n = ControlCount();
    const int arrows = (FScrollUp ? 1 : 0) + (FScrollDown ? 1 : 0);
    return (!FScrollDown || Controls(n - 1) == FScrollDown) && (!FScrollUp || Controls(n - arrows) == FScrollUp);
}

void TOmbrelGroup::FinishLayout(const TLaidOut& inputs, const TArrowsLaidOut& arrows, uint64_t run, bool clean) {
    FUpdating = false;
    NoteLaidOut(inputs, arrows, run, clean);
    if (FTopIndex != FAnnouncedTopIndex) {
        FAnnouncedTopIndex = FTopIndex;
        Q_EMIT topIndexChanged(FTopIndex);
    }
}

bool TOmbrelGroup::RaiseArrowsLater(TOmbrelButton* button, bool arrowsKept) const {
    if (ComponentState().Contains(csDesigning)) return false;  // a designer restacks in Qt itself
    if ((FScrollUp && Overlap(FScrollUp, button)) || (FScrollDown && Overlap(FScrollDown, button))) return false;
    std::vector<TOwedStacking> expected;
    if (FScrollUp) expected.push_back({FScrollUp, true});
    if (FScrollDown) expected.push_back({FScrollDown, true});
    const std::vector<TOwedStacking>& owed = OwedStacking();
    if (owed.empty()) {
        // Nothing owed: Qt stacks the arrows on top with the button just above them.
        const QObjectList& kids = children();
        const size_t n = expected.size();
        if (kids.size() < static_cast<qsizetype>(n + 1) || kids.back() != static_cast<QObject*>(button)) return false;
        for (size_t i = 0; i < n; ++i)
            if (kids[kids.size() - 1 - static_cast<qsizetype>(n - i)] != static_cast<QObject*>(expected[i].control))
                return false;
        return true;
    }
    expected.push_back({button, false});
    return arrowsKept && owed == expected;
}

// What UpdateButtons does when `button` has just joined at the end of a group whose other
// buttons all stand where the last layout put them: the same calls in the same order, less
// the ones that would change nothing (the placing and showing of the other buttons).
// Returns false, having done nothing, when that layout no longer holds.
bool TOmbrelGroup::JoinLaidOut(TOmbrelButton* button) {
    const int last = FButtons.Count() - 1;
    const TLaidOut& was = FLaidOut;
    if (!was.valid || FUpdating || was.count != last || was.listChanges + 1 != FListChanges ||
        FButtons[last] != button || was.width != Width() || was.topIndex != FTopIndex ||
        was.buttonHeight != FButtonHeight || was.childChanges != ChildChanges() || FTopIndex > last)
        return false;
    using metrics::FirstSlotTop, metrics::DownArrowRise, metrics::ButtonInset;
    const TLaidOut inputs = LayoutInputs();
    const TArrowsLaidOut arrows = ArrowInputs();
    const uint64_t run = ++FLayoutRuns;
    TStepCount steps;
    // The arrows hidden and shown again where they were make no Qt call; Qt has all before a
    // handler of the new top index runs.
    std::optional<TQtDeferral> deferral(std::in_place);
    const TArrowState upBefore = StateOf(FScrollUp), downBefore = StateOf(FScrollDown);
    FUpdating = true;
    struct THold {
        TOmbrelGroup* group;
        explicit THold(TOmbrelGroup* g) : group(g) { group->HoldStacking(true); }
        ~THold() { group->HoldStacking(false); }
    };
    std::optional<THold> hold(std::in_place, this);
    if (FScrollUp) steps.Step(FScrollUp, [&] { FScrollUp->Hide(); });
    if (FScrollDown) steps.Step(FScrollDown, [&] { FScrollDown->Hide(); });
    bool overflow = false;
    // Slots run downwards, so the new last button overflows whenever an earlier one did; the
    // arrow's place is the same for each.
    const int64_t y = FirstSlotTop + int64_t{last - FTopIndex} * FButtonHeight;
    if (y + FButtonHeight > Height()) {
        if (FScrollDown)
            steps.Step(FScrollDown, [&] { FScrollDown->SetTop(Saturate(int64_t{Height()} - DownArrowRise)); });
        overflow = true;
    }
    steps.Step(button, [&] {
        button->SetBounds(ButtonInset, Saturate(y), Saturate(int64_t{Width()} - 2 * ButtonInset), FButtonHeight);
    });
    steps.Step(button, [&] { button->Show(); });
    if (overflow && FBar && FBar->FActiveGroup == this && FScrollDown)
        steps.Step(FScrollDown, [&] { FScrollDown->Show(); });
    if (FScrollUp) {
        steps.Step(FScrollUp, [&] { FScrollUp->SetTop(Saturate(int64_t{HeaderHeight()} + metrics::UpArrowGap)); });
        if (FScrollUp) steps.Step(FScrollUp, [&] { FScrollUp->SetVisible(FTopIndex != 0); });
    }
    hold.reset();
    if (!ArrowsOnTop()) {
        if (RaiseArrowsLater(button, StateOf(FScrollUp) == upBefore && StateOf(FScrollDown) == downBefore)) {
            if (FScrollUp) BringToFrontLater(FScrollUp);
            if (FScrollDown) BringToFrontLater(FScrollDown);
        } else {
            if (FScrollUp) FScrollUp->BringToFront();
            if (FScrollDown) FScrollDown->BringToFront();
        }
    }
    deferral.reset();
    FinishLayout(inputs, arrows, run, !steps.lost && ChildChanges() - inputs.childChanges == steps.expected);
    return true;
}

// Held while loading: each joining button would lay out every button again.
void TOmbrelGroup::Loaded() {
    TCustomControl::Loaded();
    UpdateButtons();
}

namespace {

bool HasBounds(const TControl& control, int left, int top, int width, int height) {
    return control.Left() == left && control.Top() == top && control.Width() == width && control.Height() == height;
}

}  // namespace

void TOmbrelGroup::UpdateButtons() {
    using metrics::ParkedBound, metrics::FirstSlotTop, metrics::DownArrowRise, metrics::ButtonInset;
    const TLaidOut inputs = LayoutInputs();
    // Nothing the placing of the buttons reads changed since the last complete layout: every
    // button stands where it would be put, and every SetBounds and Show below would change
    // nothing, so only the arrows' steps are taken. A bar's layout thus costs a collapsed
    // group the same however many buttons it holds.
    const bool standing = FLaidOut == inputs && FButtonHeight > 0;
    // Nor anything the arrows' steps read: the last layout left them as this one would, and
    // nothing moved them since. A collapsed group that a bar's resize only moves, or one at its
    // old size, is thus not laid out at all.
    const TArrowsLaidOut arrows = ArrowInputs();
    if (standing && FArrowsLaidOut == arrows && !FUpdating && FTopIndex == FAnnouncedTopIndex && ArrowsOnTop()) return;
    const uint64_t run = ++FLayoutRuns;
    TStepCount steps;
    // The arrows hidden and shown again where they were make no Qt call; Qt has all before a
    // handler of the new top index runs.
    std::optional<TQtDeferral> deferral(std::in_place);
    FUpdating = true;
    if (FScrollUp) steps.Step(FScrollUp, [&] { FScrollUp->Hide(); });
    if (FScrollDown) steps.Step(FScrollDown, [&] { FScrollDown->Hide(); });
    bool overflow = false;
    if (standing) {
        // Slots run downwards: the last one reaches past the bottom whenever any does.
        const int shown = FButtons.Count() - FTopIndex;
        if (shown > 0 && FirstSlotTop + int64_t{shown} * FButtonHeight > Height()) {
            if (FScrollDown)
                steps.Step(FScrollDown, [&] { FScrollDown->SetTop(Saturate(int64_t{Height()} - DownArrowRise)); });
            overflow = true;
        }
    } else {
        // A button that already stands where its slot puts it, shown or parked as it should
        // be, is not placed again: SetBounds and Show would change nothing.
        for (int i = 0; i < FTopIndex; ++i) {
            TOmbrelButton* button = FButtons[i];
            if (!HasBounds(*button, ParkedBound, ParkedBound, ParkedBound, ParkedBound))
                steps.Step(button, [&] { button->SetBounds(ParkedBound, ParkedBound, ParkedBound, ParkedBound); });
            if (button->Visible()) steps.Step(button, [&] { button->Hide(); });
        }
        int64_t y = FirstSlotTop;
        const int buttonWidth = Saturate(int64_t{Width()} - 2 * ButtonInset);
        for (int i = FTopIndex; i < FButtons.Count(); ++i) {
            // The down arrow's place is the same for every button past the end: set once.
            if (!overflow && y + FButtonHeight > Height()) {
                if (FScrollDown)
                    steps.Step(FScrollDown, [&] { FScrollDown->SetTop(Saturate(int64_t{Height()} - DownArrowRise)); });
                overflow = true;
            }
            TOmbrelButton* button = FButtons[i];
            const int top = Saturate(y);
            if (!HasBounds(*button, ButtonInset, top, buttonWidth, FButtonHeight))
                steps.Step(button, [&] { button->SetBounds(ButtonInset, top, buttonWidth, FButtonHeight); });
            if (!button->Visible()) steps.Step(button, [&] { button->Show(); });
            y += FButtonHeight;
        }
    }
    if (overflow && FBar && FBar->FActiveGroup == this && FScrollDown)
        steps.Step(FScrollDown, [&] { FScrollDown->Show(); });
    if (FScrollUp) {
        steps.Step(FScrollUp, [&] { FScrollUp->SetTop(Saturate(int64_t{HeaderHeight()} + metrics::UpArrowGap)); });
        if (FScrollUp) steps.Step(FScrollUp, [&] { FScrollUp->SetVisible(FTopIndex != 0); });
    }
    // Both arrows above all buttons, the down arrow topmost; raising costs a walk over the
    // window's widgets, so only when they are not on top already.
    if (!ArrowsOnTop()) {
        if (FScrollUp) FScrollUp->BringToFront();
        if (FScrollDown) FScrollDown->BringToFront();
    }
    deferral.reset();
    FinishLayout(inputs, arrows, run, !steps.lost && ChildChanges() - inputs.childChanges == steps.expected);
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
    ++FListChanges;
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

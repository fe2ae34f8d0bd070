#include "ombrel/control/Ombrel.h"

#include <climits>
#include <optional>

#include "ombrel/control/Metrics.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelNavigator.h"
#include "ombrel/control/OmbrelWheel.h"
#include "ombrel/platform/core/Saturate.h"

namespace ombrel {

using namespace vcl;

TOmbrel::TOmbrel(TComponent* owner) : TCustomControl(owner) {
    SetWidth(metrics::BarWidth);
    SetHeight(metrics::BarHeight);
    FActiveGroup = nullptr;
    FHeaderHeight = metrics::HeaderHeight;
    SetColor(DefaultBarColor);
    SetAlign(alLeft);
    SetControlStyle(ControlStyle().Include(csAcceptsControls));
    // Every resize invalidates the whole bar (its frame follows its edges), so Qt need not work
    // out which of its pixels a resize keeps: the groups' static parts under it included.
    setAttribute(Qt::WA_StaticContents);
    FNavigator = std::make_unique<TOmbrelNavigator>(this);
    FWheel = std::make_unique<TOmbrelWheel>(this);
}

TOmbrel::~TOmbrel() {
    // First, so that the focus leaving a dying bar reaches no handler of it.
    FWheel.reset();
    FNavigator.reset();
    for (TOmbrelGroup* group : FGroups) group->FBar = nullptr;
    FGroups.Clear();
}

void TOmbrel::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case WM_SIZE: WMSize(message); break;
        case CM_CONTROLCHANGE: CMControlChange(message); break;
        default: TCustomControl::WndProc(message);
    }
}

void TOmbrel::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

void TOmbrel::WMSize(TMessage& message) {
    TCustomControl::WndProc(message);
    UpdateGroups();
}

void TOmbrel::CMControlChange(TMessage& message) {
    TCustomControl::WndProc(message);
    const TCMControlChange change{message};
    if (change.Inserting()) InsertGroup(change.Control());
    else RemoveGroup(change.Control());
}

void TOmbrel::InsertGroup(TControl* control) {
    auto* group = dynamic_cast<TOmbrelGroup*>(control);
    if (!group) return;
    group->FBar = this;
    FGroups.Add(group);
    if (!FActiveGroup) FActiveGroup = group;
    if (!Loading()) {
        UpdateGroups();
        ApplyPendingActive();
        AnnounceActive();
    }
}

void TOmbrel::RemoveGroup(TControl* control) {
    auto* group = dynamic_cast<TOmbrelGroup*>(control);
    if (!group) return;
    FGroups.RemoveLast(group);  // listed once; a failed read removes the newest first
    group->FBar = nullptr;
    if (FActiveGroup == group) FActiveGroup = FGroups.Count() > 0 ? FGroups[0] : nullptr;
    if (!Loading()) {
        UpdateGroups();
        AnnounceActive();
    }
}

// Held while loading: each joining group would lay out every group again.
void TOmbrel::Loaded() {
    TCustomControl::Loaded();
    UpdateGroups();
    ApplyPendingActive();
    AnnounceActive();
}

TOmbrelGroup* TOmbrel::GetGroup(int index) const {
    if (index < 0 || index > FGroups.Count() - 1) return nullptr;
    return FGroups[index];
}

void TOmbrel::SetImages(TImageList* images) {
    FImages = TGuard<TImageList>(images);
    Invalidate();
}

void TOmbrel::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FImages.Get()) {
        FImages = {};
        Invalidate();
    }
    // An expanded group that is not listed (stored by SetActive) must not outlive its
    // destruction here; listed groups leave through the control-change notification.
    if (component == FActiveGroup) {
        FActiveGroup = FGroups.Count() > 0 ? FGroups[0] : nullptr;
        UpdateGroups();
        AnnounceActive();
    }
}

void TOmbrel::UpdateGroups() {
    // Each group and arrow reaches Qt once, from the side it moves towards, before the
    // navigator hears of the layout.
    std::optional<TQtDeferral> deferral(std::in_place);
    FUpdating = true;
    using metrics::FrameWidth;
    // Wide: any bar size and any number of groups, saturated where the bounds are handed out.
    int64_t y = FrameWidth;
    const int count = FGroups.Count();
    const int width = Saturate(int64_t{Width()} - 2 * FrameWidth);
    for (int i = 0; i < count; ++i) {
        TOmbrelGroup* group = FGroups[i];
        if (group == FActiveGroup) {
            const int h = Saturate(int64_t{Height()} - int64_t{count - 1} * FHeaderHeight - 2 * FrameWidth);
            group->SetBounds(FrameWidth, Saturate(y), width, h);
            y += h;
        } else {
            group->SetBounds(FrameWidth, Saturate(y), width, FHeaderHeight);
            y += FHeaderHeight;
        }
        group->SetQtBottomCut(0);  // what a slide kept from Qt, unless the new bounds gave it back
        group->UpdateButtons();
    }
    FUpdating = false;
    deferral.reset();
    if (FNavigator) FNavigator->BarLaidOut();
}

TColor BodyColorOf(const TOmbrel* bar) { return bar ? bar->Color() : DefaultBarColor; }

void TOmbrel::Paint() {
    TCanvas* canvas = Canvas();
    // The edges two pixels in, for any size: a bar of the smallest int's width has none.
    const int w = std::max(Width(), INT_MIN + 2), h = std::max(Height(), INT_MIN + 2);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, w, h));
    canvas->Pen()->SetColor(clBlack);
    canvas->MoveTo(1, 1);
    canvas->LineTo(w - 2, 1);
    canvas->MoveTo(1, 1);
    canvas->LineTo(1, h - 2);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(0, h - 1);
    canvas->LineTo(w - 1, h - 1);
    canvas->LineTo(w - 1, 0);
    canvas->Pen()->SetColor(clSilver);
    canvas->MoveTo(1, h - 2);
    canvas->LineTo(w - 2, h - 2);
    canvas->LineTo(w - 2, 0);
}

}  // namespace ombrel

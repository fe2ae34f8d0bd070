/*
 * Lets component editors and the mouse create, select and move components on one live form.
 * CreateComponent names, sizes and parents a new component, then passes through Select and
 * Modified, which call the outside handlers. IsDesignMsg turns a left press into a selection and
 * perhaps a drag, and DragTo applies the later moves. The form, the selection and the dragged
 * control are held through guards, because handlers and layout code may destroy them between two
 * steps.
 */
#include "ombrel/platform/design/DesignerHost.h"

#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/design/DesignedPlacement.h"

namespace vcl {

TDesignerHost::TDesignerHost(TForm* form) : FForm(form) {
    if (!form) return;
    form->SetDesigning(true);
    form->SetDesignerHook(this);
}

TDesignerHost::~TDesignerHost() {
    TForm* form = FForm.Get();
    // If another hook has been installed since, design mode belongs to that one and is left on.
    if (!form || form->DesignerHook() != this) return;
    form->SetDesignerHook(nullptr);
    form->SetDesigning(false);
}

std::string TDesignerHost::UniqueName(TComponentClass cls) const {
    std::string base = cls ? cls->Name : std::string();
    // The T goes only when something remains after it: TOmbrelGroup gives OmbrelGroup1, while a
    // class called T gives T1.
    if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
    TForm* form = FForm.Get();
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!form || !form->FindComponent(name)) return name;
    }
}

TWinControl* TDesignerHost::ContainerFor(TComponent* requested) const {
    TForm* form = FForm.Get();
    if (!form) return nullptr;
    const auto ownedByForm = [form](QWidget* w) {
        const auto* component = dynamic_cast<TComponent*>(w);
        return component && component->Owner() == form;
    };
    // No takesChildren is passed, so a plain widget that is not a control is passed over even when
    // the form owns it.
    return dynamic_cast<TWinControl*>(DesignedContainerFor(requested, form, ownedByForm));
}

TComponent* TDesignerHost::CreateComponent(TComponentClass cls, TComponent* parent, int left, int top, int width,
                                           int height) {
    TForm* form = FForm.Get();
    if (!form) throw EComponentError("The designed form no longer exists");
    if (!cls || !cls->Create)
        throw EComponentError("Cannot create a component of class " + (cls ? cls->Name : std::string("(none)")));
    TWinControl* container = ContainerFor(parent);
    // The class's constructor, SetName or SetBounds may run code that destroys the container; the
    // control is then left without a parent.
    TGuard<TWinControl> containerAlive(container);

    TComponent* component = cls->Create(form);
    if (!component) throw EComponentError("The class " + cls->Name + " created no component");
    TGuard<TComponent> alive(component);
    try {
        component->SetName(UniqueName(cls));
        if (auto* control = dynamic_cast<TControl*>(component)) {
            // Bounds before the parent: once it is a member, a container's layout owns them.
            SetRequestedBounds(*control, left, top, width, height);
            if (containerAlive) control->SetParent(container);
        }
    } catch (...) {
        // The code that threw may already have destroyed the component, so it is deleted only
        // while the guard still sees it.
        if (alive) delete component;
        throw;
    }
    if (!alive) return nullptr;  // joining its container ran code that freed it
    Select(component);
    Modified();
    // The selection and modified handlers may have deleted the component, in which case this gives
    // nullptr instead of a dangling pointer.
    return alive.Get();
}

void TDesignerHost::Modified() {
    ++FModifiedCount;
    if (OnModified) {
        // Called through a copy, so the handler may assign OnModified while it runs.
        const auto handler = OnModified;
        handler();
    }
}

void TDesignerHost::Select(TComponent* component) {
    if (component == FSelection.Get()) return;
    FSelection = TGuard<TComponent>(component);
    if (OnSelectionChanged) {
        const auto handler = OnSelectionChanged;
        handler();
    }
}

TComponent* TDesignerHost::DesignedComponentAt(TControl* sender) const {
    TForm* form = FForm.Get();
    for (TControl* c = sender; c; c = c->Parent())
        if (c == form || (form && c->Owner() == form)) return c;
    return form;
}

bool TDesignerHost::Draggable(TComponent* component) const {
    auto* control = dynamic_cast<TControl*>(component);
    return control && control != FForm.Get() && control->Align() == alNone;
}

// Wide: a control may sit anywhere an int can say, so a point in the form may lie beyond.
TWidePoint TDesignerHost::FormPoint(TControl* sender, int x, int y) const {
    // A point (5, 3) in a button at (20, 40) on a panel at (100, 10) becomes (125, 53). The form's
    // own position is not added.
    TForm* form = FForm.Get();
    TWidePoint point{x, y};
    for (const TControl* c = sender; c && c != form; c = c->Parent()) {
        point.X += c->Left();
        point.Y += c->Top();
    }
    return point;
}

void TDesignerHost::DragTo(TWidePoint point) {
    TControl* control = FDrag.Get();
    if (!control) return;
    // Measured from the press and not from the last move, so rounding or a refused step does not
    // build up. With a press at (125, 53) and the pointer now at (135, 60), a control that started
    // at (20, 40) is asked to go to (30, 47).
    const TWidePoint delta{point.X - FDragOrigin.X, point.Y - FDragOrigin.Y};
    if (delta == FDragDelta) return;
    FDragDelta = delta;
    const TRect before = control->BoundsRect();
    control->SetBounds(Saturate(FDragStart.Left + delta.X), Saturate(FDragStart.Top + delta.Y),
                       control->Width(), control->Height());
    // The control may refuse or adjust the bounds, so only a real change counts as a modification.
    // FDrag is tested again because SetBounds may have led to the control's destruction.
    if (FDrag && FDrag->BoundsRect() != before) Modified();
}

bool TDesignerHost::IsDesignMsg(TControl* sender, TMessage& message) {
    const TWMMouse mouse{message};
    switch (message.Msg) {
        case WM_LBUTTONDOWN: {
            // Read everything from the sender first: the selection handler may free it.
            const TWidePoint point = FormPoint(sender, mouse.X(), mouse.Y());
            TGuard<TComponent> target(DesignedComponentAt(sender));
            // Any earlier drag ends before the selection handler runs.
            FDrag = {};
            Select(target.Get());
            if (Draggable(target.Get())) {
                auto* control = dynamic_cast<TControl*>(target.Get());
                FDrag = TGuard<TControl>(control);
                FDragOrigin = point;
                FDragStart = control->BoundsRect();
                FDragDelta = {};
            }
            return true;
        }
        case WM_MOUSEMOVE:
            if (FDrag) DragTo(FormPoint(sender, mouse.X(), mouse.Y()));
            return true;
        case WM_LBUTTONUP:
            // The release may lie beyond the last move, so its point is applied before the drag
            // ends.
            if (FDrag) DragTo(FormPoint(sender, mouse.X(), mouse.Y()));
            FDrag = {};
            return true;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            Select(DesignedComponentAt(sender));
            return true;
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            return true;
        default:
            return false;
    }
}

}  // namespace vcl

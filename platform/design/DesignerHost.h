#pragma once
// TDesignerHost: a form designer working on one form. Component editors create components
// through it; it keeps the selection; and while it is installed the form is in design mode
// and the host takes the mouse input that the designed controls do not claim.

#include <functional>
#include <memory>
#include <string>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/design/DesignIntf.h"
#include "ombrel/platform/widgets/Form.h"

namespace vcl {

class TDesignerHost final : public IFormDesigner, public IDesignerHook {
public:
    // Puts the form (and everything it owns) in design mode and installs the host as the
    // form's designer hook. The form may be destroyed before the host.
    explicit TDesignerHost(TForm* form);
    // Takes the hook and design mode off the form again, if the form is still there.
    ~TDesignerHost() override;
    TDesignerHost(const TDesignerHost&) = delete;
    TDesignerHost& operator=(const TDesignerHost&) = delete;

    // The count is kept so that callers can check their balance; the host is not freed when
    // it drops to zero. Whoever made the host frees it, after every reference is released.
    void AddRef() override { ++FRefCount; }
    void Release() override { --FRefCount; }
    int RefCount() const { return FRefCount; }

    // Creates a component of `cls` owned by the form and named by UniqueName. A control is
    // given the bounds first (SetRequestedBounds: KeepBound keeps what the class's constructor
    // gave it) and then the parent ContainerFor(parent), before it is returned; it becomes the selection. Throws
    // EComponentError when the form is gone or the class cannot be created; whatever the
    // class's constructor, SetName, SetBounds or SetParent throws passes on, and in every
    // such case the half-made component is freed again.
    TComponent* CreateComponent(TComponentClass cls, TComponent* parent, int left, int top, int width,
                                int height) override;
    // The form; nullptr once it is destroyed.
    TComponent* GetRoot() override { return Form(); }
    // Counts the change and calls OnModified.
    void Modified() override;

    // Mouse messages of controls that did not claim them through CM_DESIGNHITTEST. Every such
    // message is consumed, so designed controls neither hot-track nor click:
    //   left press    selects the designed component under the pointer and starts a drag;
    //   move          while a drag runs, moves the dragged control by the pointer's travel
    //                 since the press (SetBounds with left + dx, top + dy, size unchanged);
    //   left release  ends the drag;
    //   right/middle  press selects, releases do nothing.
    // The component under the pointer is the sender, or the nearest control above it that
    // the form owns (parts such as a group's arrows have no owner), or the form. The form and
    // aligned controls are selected but not dragged: their place is not the designer's.
    // Controls keep their own layout rules, so a group refuses the move and a button takes
    // only a new Top, on which its group re-sorts its buttons.
    bool IsDesignMsg(TControl* sender, TMessage& message) override;

    TForm* Form() const { return FForm.Get(); }

    // The name a new component of `cls` gets: the class name without its leading T and the
    // lowest number from 1 on that no component of the form has ("OmbrelGroup1"). Names
    // freed by deleted components are given out again.
    std::string UniqueName(TComponentClass cls) const;

    // Where a control asked for with `requested` as its parent is put: DesignedContainerFor
    // with the form as the root and the components the form owns as the designed ones, so the
    // first of `requested` and the widgets above it that is the form or a windowed control the
    // form owns that accepts controls (csAcceptsControls in ControlStyle). The form takes
    // controls whatever its style; controls that other owners made (a group's arrows, another
    // form's controls) never take designed ones. When the search finds none, or there is no
    // requested parent or it is not a control, the form. nullptr only once the form is gone.
    TWinControl* ContainerFor(TComponent* requested) const;

    // The selected component; nullptr for none and once it is destroyed.
    TComponent* Selection() const { return FSelection.Get(); }
    // Selecting another component calls OnSelectionChanged.
    void Select(TComponent* component);
    std::function<void()> OnSelectionChanged;

    // The editor the registry gives the component, working with this host.
    std::unique_ptr<TComponentEditor> EditorFor(TComponent* component) { return GetComponentEditor(component, this); }

    std::function<void()> OnModified;
    int ModifiedCount() const { return FModifiedCount; }
    // True while a left press on a draggable control has not been released.
    bool Dragging() const { return static_cast<bool>(FDrag); }

private:
    TComponent* DesignedComponentAt(TControl* sender) const;
    bool Draggable(TComponent* component) const;
    TWidePoint FormPoint(TControl* sender, int x, int y) const;
    void DragTo(TWidePoint point);

    TGuard<TForm> FForm;
    int FRefCount = 0;
    int FModifiedCount = 0;
    TGuard<TComponent> FSelection;
    TGuard<TControl> FDrag;  // the control being dragged; empty when no drag runs
    TWidePoint FDragOrigin;  // where the press was, in the form's client coordinates
    TRect FDragStart;        // the dragged control's bounds at the press
    TWidePoint FDragDelta;   // the travel last applied
};

}  // namespace vcl

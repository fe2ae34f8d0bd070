/*
 * Works out the bounds and the container widget for a newly designed control; both placement
 * functions leave creating and parenting to their caller.
 */
#include "ombrel/platform/design/DesignedPlacement.h"

#include <QWidget>

namespace vcl {

void SetRequestedBounds(TControl& control, int left, int top, int width, int height) {
    // Asking for left 10 and KeepBound elsewhere changes just the left edge, in a single SetBounds
    // call.
    const auto chosen = [](int requested, int own) { return requested == KeepBound ? own : requested; };
    control.SetBounds(chosen(left, control.Left()), chosen(top, control.Top()), chosen(width, control.Width()),
                      chosen(height, control.Height()));
}

bool TakesDesignedControls(const TControl& control) {
    return dynamic_cast<const TWinControl*>(&control) && control.ControlStyle().Contains(csAcceptsControls);
}

QWidget* DesignedContainerFor(TComponent* requested, QWidget* root, const std::function<bool(QWidget*)>& designed,
                              const std::function<bool(QWidget*)>& takesChildren) {
    // A component that is no widget casts to null, so the loop is skipped and root is the answer.
    for (QWidget* w = dynamic_cast<QWidget*>(requested); w; w = w->parentWidget()) {
        // Tested before designed, so root is accepted whatever the callbacks or its style would
        // say.
        if (w == root) return root;
        if (!designed(w)) continue;
        if (const auto* control = dynamic_cast<const TControl*>(w)) {
            if (TakesDesignedControls(*control)) return w;
        } else if (takesChildren && takesChildren(w)) {
            return w;
        }
    }
    return root;
}

}  // namespace vcl

#pragma once
// Where a form designer puts a control that it creates, and with which bounds: the rules of
// IFormDesigner::CreateComponent that every designer follows, the layer's TDesignerHost on a
// TForm as much as the Qt Designer plugin on a Designer form window.

#include <functional>

#include "ombrel/platform/design/DesignIntf.h"
#include "ombrel/platform/widgets/Control.h"

class QWidget;

namespace vcl {

// Gives the control the requested bounds, each one that is KeepBound replaced by the
// control's own. Bounds that change nothing reach no layout.
void SetRequestedBounds(TControl& control, int left, int top, int width, int height);

// Whether a control takes designed controls as its children: a windowed control with
// csAcceptsControls in its ControlStyle.
bool TakesDesignedControls(const TControl& control);

// Where a control asked for with `requested` as its parent goes: the first of `requested` and
// the widgets above it that is `root`, or that `designed` says the designer works on and that
// takes children: a control by TakesDesignedControls, any other widget by `takesChildren`
// (a designer's own containers; none when it is empty). Parts that the designer does not work
// on (a group's arrows, another form's controls) never take designed controls. `root` when
// there is no such widget, or `requested` is no widget.
QWidget* DesignedContainerFor(TComponent* requested, QWidget* root, const std::function<bool(QWidget*)>& designed,
                              const std::function<bool(QWidget*)>& takesChildren = {});

}  // namespace vcl

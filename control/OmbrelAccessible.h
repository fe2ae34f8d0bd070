#pragma once
// What screen readers see of the bar: Qt accessibility interfaces for the bar (a page tab
// list), its groups (groupings), their headers (page tabs), buttons (push buttons) and arrows
// (push buttons "Scroll up" and "Scroll down"), and the notices the controls send them. Every
// notice costs one check while no assistive technology listens.

#include <functional>

class QAccessibleEvent;

namespace ombrel {

class TOmbrel;
class TOmbrelGroup;
class TOmbrelButton;
struct TOmbrelFocusItem;

// Installs the factory that gives the controls their interfaces; every bar calls it, and
// calls after the first do nothing.
void InstallOmbrelAccessibility();

// Also hands every notice of the controls to `listener` (nullptr: to Qt's bridge alone), for
// tests and tools on platforms without a bridge, such as Qt's offscreen one, where Qt drops
// all notices.
void SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener);

// The focus item moved (or the bar got focus): a focus notice for the item.
void NotifyFocusItem(const TOmbrelFocusItem& item);
// Another group is expanded: state notices for both groups, their headers and their buttons.
void NotifyExpandedChanged(TOmbrel* bar, TOmbrelGroup* collapsed, TOmbrelGroup* expanded);
// A caption changed: name notices.
void NotifyCaptionChanged(TOmbrelGroup* group);
void NotifyCaptionChanged(TOmbrelButton* button);

}  // namespace ombrel

/*
 * Turns changes in the bar into Qt accessibility events and picks the interface object Qt uses for
 * each control. Each notice first checks that somebody listens, then builds its events on the
 * stack and passes them through one sender, which serves the installed listener before Qt. A
 * header is drawn by its group, so its events need the interface object that the group's own
 * interface hands out.
 */
#include "ombrel/control/OmbrelAccessible.h"

#include "ombrel/control/AccessibleItems.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelNavigator.h"
#include "ombrel/control/OmbrelScroll.h"

namespace ombrel {

namespace {

// Decided by the object's type, not by the class name Qt passes: the controls may or may not
// carry meta-object names of their own. An object under construction or destruction is no
// control yet or any more, and gets Qt's plain widget interface.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* bar = dynamic_cast<TOmbrel*>(widget)) return new TBarAccessible(bar);
    if (auto* group = dynamic_cast<TOmbrelGroup*>(widget)) return new TGroupAccessible(group);
    if (auto* button = dynamic_cast<TOmbrelButton*>(widget)) return new TButtonAccessible(button);
    if (auto* arrow = dynamic_cast<TOmbrelScroll*>(widget)) return new TScrollAccessible(arrow);
    return nullptr;
}

// Qt answers with the group's interface, made by the factory above. If that is not a
// TGroupAccessible, as when the factory is not installed, the result is null and callers skip the
// header's notice.
THeaderAccessible* HeaderOf(TOmbrelGroup* group) {
    auto* iface = dynamic_cast<TGroupAccessible*>(QAccessible::queryAccessibleInterface(group));
    return iface ? iface->Header() : nullptr;
}

std::function<void(QAccessibleEvent*)>& Listener() {
    static std::function<void(QAccessibleEvent*)> listener;
    return listener;
}

// A listener alone is enough, so notices also go out where Qt reports no active assistive
// technology.
bool Listening() { return QAccessible::isActive() || Listener(); }

// The event lives on the caller's stack, so a listener must not keep the pointer after it returns.
void Send(QAccessibleEvent& event) {
    if (Listener()) Listener()(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener) { Listener() = std::move(listener); }

void InstallOmbrelAccessibility() {
    // A local static is initialized once, on the first call, which keeps later calls from
    // installing again.
    static const bool installed = [] {
        QAccessible::installFactory(&CreateInterface);
        return true;
    }();
    (void)installed;
}

void NotifyFocusItem(const TOmbrelFocusItem& item) {
    if (!Listening() || !item) return;
    // A button takes precedence; without one the focus lies on the group's header.
    if (item.Button) {
        QAccessibleEvent event(item.Button, QAccessible::Focus);
        Send(event);
    } else if (THeaderAccessible* header = HeaderOf(item.Group)) {
        QAccessibleEvent event(header, QAccessible::Focus);
        Send(event);
    }
}

void NotifyExpandedChanged(TOmbrel* bar, TOmbrelGroup* collapsed, TOmbrelGroup* expanded) {
    if (!Listening()) return;
    for (TOmbrelGroup* group : {collapsed, expanded}) {
        // A group that left the bar (or is being destroyed) has nothing to report here.
        if (!group || group->Bar() != bar) continue;
        // In a state change event a set bit means "this state changed", not "this state is now
        // on". Both bits are therefore set alike for the collapsed and the expanded group.
        QAccessible::State opened;
        opened.expanded = opened.collapsed = true;
        QAccessibleStateChangeEvent groupEvent(group, opened);
        Send(groupEvent);
        if (THeaderAccessible* header = HeaderOf(group)) {
            QAccessible::State tab = opened;
            tab.selected = true;
            QAccessibleStateChangeEvent headerEvent(header, tab);
            Send(headerEvent);
        }
        QAccessible::State shown;
        shown.invisible = shown.offscreen = true;
        // Scrolled-off buttons are included. With 3 buttons in one group and 2 in the other, both
        // with headers, the call sends 2 + 2 + 5 = 9 events.
        for (int i = 0; i < group->ButtonCount(); ++i) {
            QAccessibleStateChangeEvent buttonEvent(group->GetButton(i), shown);
            Send(buttonEvent);
        }
    }
}

void NotifyCaptionChanged(TOmbrelGroup* group) {
    if (!Listening()) return;
    // Group and header are separate accessible objects, so each gets its own event.
    QAccessibleEvent groupEvent(group, QAccessible::NameChanged);
    Send(groupEvent);
    if (THeaderAccessible* header = HeaderOf(group)) {
        QAccessibleEvent headerEvent(header, QAccessible::NameChanged);
        Send(headerEvent);
    }
}

void NotifyCaptionChanged(TOmbrelButton* button) {
    if (!Listening()) return;
    QAccessibleEvent event(button, QAccessible::NameChanged);
    Send(event);
}

}  // namespace ombrel

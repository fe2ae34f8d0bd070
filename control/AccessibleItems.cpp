/*
 * Presents the bar to assistive technology as a tree of Qt accessibility interfaces: the bar is a
 * tab list, its children are the groups, and each group holds a header, its buttons and whichever
 * scroll arrows exist. The header is an interface made by its group's interface, not a control of
 * its own. Nothing about the controls is cached here; names, states and rectangles are read from
 * them at each query. Requests travel the other way: presses on headers and buttons are queued and
 * go through the bar's navigator, arrow presses are queued and go to the group, and focus requests
 * act at once.
 */
#include "ombrel/control/AccessibleItems.h"

#include <QWindow>
#include <functional>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelNavigator.h"
#include "ombrel/control/OmbrelScroll.h"

namespace ombrel {

namespace {

// What a group outside any bar draws its header with.
constexpr int LoneHeaderHeight = 20;

// A null group and a group outside any bar both count as collapsed.
bool Expanded(const TOmbrelGroup* group) { return group && group->Bar() && group->Bar()->ActiveGroup() == group; }

// Null means there is no group, no bar or no navigator, so callers test the result before using
// it.
TOmbrelNavigator* NavigatorOf(const TOmbrelGroup* group) {
    return group && group->Bar() ? group->Bar()->Navigator() : nullptr;
}

// The navigator test comes first because a navigator implies both a group and a bar, which the
// rest of the expression dereferences.
bool Focusable(const TOmbrelGroup* group) {
    return NavigatorOf(group) && group->Bar()->focusPolicy() != Qt::NoFocus && group->isEnabled();
}

// Actions run after the assistive technology's call has returned, as Qt's own buttons do, so
// that a handler that opens a dialog or a switch that animates does not hold the caller.
void Later(QObject* context, std::function<void()> action) {
    // The context object also bounds the action's life: Qt drops the queued call if that object is
    // destroyed before the event loop reaches it.
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// How much of a button is on screen: nothing in a collapsed group, before the scroll position
// or below the end of its group.
enum class TShown { None, Part, Whole };
// Works in the group's coordinates, because Qt still reports a widget as visible when its parent
// merely clips it. In a group 100 high, a button 20 high at top 90 ends at 110 and is Part; at top
// 100, or at top -20 where its bottom is 0, it is None; at top 80 it ends at exactly 100 and is
// Whole.
TShown Shown(const TOmbrelButton* button) {
    const TOmbrelGroup* group = button->Group();
    if (!Expanded(group) || !button->isVisible()) return TShown::None;
    const int top = button->Top(), bottom = button->Top() + button->Height();
    if (top >= group->Height() || bottom <= 0) return TShown::None;
    return bottom <= group->Height() && top >= 0 ? TShown::Whole : TShown::Part;
}

// An accessible text set on the widget wins over the control's own caption or hint.
QString OrDefault(const QString& set, const std::string& own) {
    return set.isEmpty() ? QString::fromStdString(own) : set;
}

// Does nothing for an item whose group cannot take focus. The navigator is pointed at the item
// before the bar receives the keyboard, so the bar gains focus with the right item already
// current.
void MoveFocusTo(const TOmbrelFocusItem& item) {
    TOmbrelNavigator* navigator = NavigatorOf(item.Group);
    if (!navigator || !Focusable(item.Group)) return;
    navigator->MoveFocus(item);
    // As a screen reader means it: the keyboard goes there, so its window becomes the active one.
    item.Group->Bar()->activateWindow();
    // Keyboard focus goes to the bar widget, even for a button; the navigator holds which item
    // inside the bar has it.
    item.Group->Bar()->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// --- The bar ------------------------------------------------------------------------------

TBarAccessible::TBarAccessible(TOmbrel* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}

TOmbrel* TBarAccessible::Bar() const { return static_cast<TOmbrel*>(widget()); }

int TBarAccessible::childCount() const { return Bar()->GroupCount(); }

QAccessibleInterface* TBarAccessible::child(int index) const {
    TOmbrelGroup* group = Bar()->GetGroup(index);
    return group ? QAccessible::queryAccessibleInterface(group) : nullptr;
}

// Compares the underlying objects rather than interface pointers; -1 means the interface belongs
// to none of the bar's groups.
int TBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    for (int i = 0; i < Bar()->GroupCount(); ++i)
        if (child->object() == Bar()->GetGroup(i)) return i;
    return -1;
}

// Takes screen coordinates, as the children's rectangles do, and returns the first group in bar
// order that contains the point.
QAccessibleInterface* TBarAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* group = child(i); group && group->rect().contains(x, y)) return group;
    return nullptr;
}

// Since the bar itself holds the keyboard focus, Qt's own search for a focused child widget cannot
// find the item; it is used only when the bar has no navigator or no focus.
QAccessibleInterface* TBarAccessible::focusChild() const {
    TOmbrelNavigator* navigator = Bar()->Navigator();
    if (!navigator || !Bar()->hasFocus()) return QAccessibleWidget::focusChild();
    const TOmbrelFocusItem item = navigator->FocusItem();
    // The button is tested first because a button's item carries its group too. An item with a
    // group alone stands for that group's header, and the cast below requires that the interface
    // created for a group is a TGroupAccessible.
    if (item.Button) return QAccessible::queryAccessibleInterface(item.Button);
    if (!item) return nullptr;
    auto* group = static_cast<TGroupAccessible*>(QAccessible::queryAccessibleInterface(item.Group));
    return group ? group->Header() : nullptr;
}

// --- Groups -------------------------------------------------------------------------------

TGroupAccessible::TGroupAccessible(TOmbrelGroup* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

// Once registered, the header interface belongs to Qt's accessibility cache, so it is released
// through its id. A zero id means no header was ever asked for.
TGroupAccessible::~TGroupAccessible() {
    if (FHeaderId) QAccessible::deleteAccessibleInterface(FHeaderId);
}

TOmbrelGroup* TGroupAccessible::Group() const { return static_cast<TOmbrelGroup*>(widget()); }

// Creates the header on first use and then returns the same registered interface, so that its
// identity stays stable between queries.
THeaderAccessible* TGroupAccessible::Header() const {
    if (!FHeaderId) FHeaderId = QAccessible::registerAccessibleInterface(new THeaderAccessible(Group()));
    return static_cast<THeaderAccessible*>(QAccessible::accessibleInterface(FHeaderId));
}

QString TGroupAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return OrDefault(Group()->accessibleName(), Group()->Caption());
    if (t == QAccessible::Description) return OrDefault(Group()->accessibleDescription(), Group()->Hint());
    return QAccessibleWidget::text(t);
}

QAccessible::State TGroupAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Expanded(Group());
    s.collapsed = !s.expanded;
    return s;
}

// The 1 is the header, which is present even in an empty group. This sum must agree with the index
// order in child(): header, buttons, up arrow, down arrow.
int TGroupAccessible::childCount() const {
    const TOmbrelGroup* group = Group();
    return 1 + group->ButtonCount() + (group->ScrollUpArrow() ? 1 : 0) + (group->ScrollDownArrow() ? 1 : 0);
}

QAccessibleInterface* TGroupAccessible::child(int index) const {
    const TOmbrelGroup* group = Group();
    if (index == 0) return Header();
    if (index >= 1 && index <= group->ButtonCount()) return QAccessible::queryAccessibleInterface(group->GetButton(index - 1));
    // Position among the arrows that exist, so a missing up arrow leaves no gap. With 3 buttons
    // and only a down arrow there are 5 children; index 4 gives 4 - 1 - 3 = 0, the null up arrow
    // is skipped without advancing the count, and the down arrow matches 0. An index out of range
    // matches neither and yields null.
    const int arrow = index - 1 - group->ButtonCount();
    TOmbrelScroll* arrows[] = {group->ScrollUpArrow(), group->ScrollDownArrow()};
    int seen = 0;
    for (TOmbrelScroll* a : arrows)
        if (a && seen++ == arrow) return QAccessible::queryAccessibleInterface(a);
    return nullptr;
}

int TGroupAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    // The header is recognised by its interface pointer, the other children by their objects.
    // Testing the id first avoids creating a header just to compare against it.
    if (FHeaderId && child == QAccessible::accessibleInterface(FHeaderId)) return 0;
    for (int i = 1; i < childCount(); ++i)
        if (child->object() && child->object() == this->child(i)->object()) return i;
    return -1;
}

// The header wins over any part that overlaps it.
QAccessibleInterface* TGroupAccessible::childAt(int x, int y) const {
    if (Header()->rect().contains(x, y)) return Header();
    // The arrows lie over the buttons.
    for (int i = childCount() - 1; i >= 1; --i) {
        // Arrows have the highest indexes, so counting down tests them before the buttons.
        // Invisible parts are skipped because a button scrolled out of view still has a rectangle.
        QAccessibleInterface* part = child(i);
        if (part && !part->state().invisible && part->rect().contains(x, y)) return part;
    }
    return nullptr;
}

// --- Headers ------------------------------------------------------------------------------

THeaderAccessible::THeaderAccessible(TOmbrelGroup* group) : FGroup(group) {}

// FGroup becomes null when the group is destroyed, so the methods here test it before use and
// answer with an empty or invalid result.
bool THeaderAccessible::isValid() const { return !FGroup.isNull(); }

QWindow* THeaderAccessible::window() const {
    QWidget* top = FGroup ? FGroup->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

QAccessibleInterface* THeaderAccessible::parent() const {
    return FGroup ? QAccessible::queryAccessibleInterface(FGroup.data()) : nullptr;
}

QString THeaderAccessible::text(QAccessible::Text t) const {
    if (!FGroup) return {};
    if (t == QAccessible::Name) return OrDefault(FGroup->accessibleName(), FGroup->Caption());
    if (t == QAccessible::Description) return OrDefault(FGroup->accessibleDescription(), FGroup->Hint());
    return {};
}

// The header is the top strip of the group, in screen coordinates. Its height is capped by the
// group's: a 25-pixel header in a group squeezed to 10 pixels reports 10.
QRect THeaderAccessible::rect() const {
    if (!FGroup) return {};
    const int height = FGroup->Bar() ? FGroup->Bar()->HeaderHeight() : LoneHeaderHeight;
    return {FGroup->mapToGlobal(QPoint(0, 0)), QSize(FGroup->width(), std::min(height, FGroup->height()))};
}

QAccessible::State THeaderAccessible::state() const {
    QAccessible::State s;
    if (!FGroup) {
        s.invalid = true;
        return s;
    }
    const bool expanded = Expanded(FGroup);
    s.focusable = Focusable(FGroup);
    TOmbrelNavigator* navigator = NavigatorOf(FGroup);
    // An item with a null button denotes the header itself, so focus on one of the group's buttons
    // does not count here.
    s.focused = navigator && navigator->HasFocusOn({FGroup.data(), nullptr});
    s.selectable = true;
    // As the bar is a tab list, the expanded group is reported as the selected one.
    s.selected = expanded;
    s.expandable = true;
    s.expanded = expanded;
    s.collapsed = !expanded;
    s.disabled = !FGroup->isEnabled();
    s.invisible = !FGroup->isVisible();
    return s;
}

void* THeaderAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the action base must precede the conversion to void*, since with several base
    // classes that subobject may lie at another address.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList THeaderAccessible::actionNames() const {
    if (!FGroup || !FGroup->isEnabled()) return {};
    QStringList names{pressAction()};
    if (Focusable(FGroup)) names << setFocusAction();
    return names;
}

void THeaderAccessible::doAction(const QString& action) {
    if (!FGroup || !FGroup->isEnabled()) return;
    if (action == pressAction()) {
        QPointer<TOmbrelGroup> group = FGroup;
        // The group may be destroyed or leave its bar before this runs, so the navigator is looked
        // up only now; a null group gives no navigator and the press lapses.
        Later(group, [group] {
            if (TOmbrelNavigator* navigator = NavigatorOf(group)) navigator->Activate({group.data(), nullptr});
        });
    } else if (action == setFocusAction()) {
        MoveFocusTo({FGroup.data(), nullptr});
    }
}

// --- Buttons ------------------------------------------------------------------------------

TButtonAccessible::TButtonAccessible(TOmbrelButton* button) : QAccessibleWidget(button, QAccessible::PushButton) {}

TOmbrelButton* TButtonAccessible::Button() const { return static_cast<TOmbrelButton*>(widget()); }

QString TButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return OrDefault(Button()->accessibleName(), Button()->Caption());
    if (t == QAccessible::Description) return OrDefault(Button()->accessibleDescription(), Button()->Hint());
    return QAccessibleWidget::text(t);
}

QAccessible::State TButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    TOmbrelButton* button = Button();
    const TShown shown = Shown(button);
    // Replaces the widget's own answer with what the group's clipping leaves: None sets both
    // flags, Part sets only offscreen, Whole sets neither.
    s.invisible = shown == TShown::None;
    s.offscreen = shown != TShown::Whole;
    // A button in a collapsed group cannot take focus, even if its group's header can.
    s.focusable = Focusable(button->Group()) && Expanded(button->Group()) && button->isEnabled();
    TOmbrelNavigator* navigator = NavigatorOf(button->Group());
    s.focused = navigator && navigator->HasFocusOn({button->Group(), button});
    s.pressed = button->Pressed();
    return s;
}

// Pressing depends only on the button being enabled, so it is offered for a button that is
// scrolled away or in a collapsed group; focus needs the stricter test.
QStringList TButtonAccessible::actionNames() const {
    if (!Button()->isEnabled()) return {};
    QStringList names{pressAction()};
    if (state().focusable) names << setFocusAction();
    return names;
}

void TButtonAccessible::doAction(const QString& action) {
    TOmbrelButton* button = Button();
    if (!button->isEnabled()) return;
    if (action == pressAction()) {
        QPointer<TOmbrelButton> target = button;
        // The group is read when the action runs, so a button moved to another group in the
        // meantime is activated where it then is.
        Later(button, [target] {
            TOmbrelNavigator* navigator = target ? NavigatorOf(target->Group()) : nullptr;
            if (navigator) navigator->Activate({target->Group(), target.data()});
        });
    } else if (action == setFocusAction() && state().focusable) {
        MoveFocusTo({button->Group(), button});
    }
}

// --- Arrows -------------------------------------------------------------------------------

TScrollAccessible::TScrollAccessible(TOmbrelScroll* arrow) : QAccessibleWidget(arrow, QAccessible::PushButton) {}

TOmbrelScroll* TScrollAccessible::Arrow() const { return static_cast<TOmbrelScroll*>(widget()); }

// An arrow has no caption, so its direction supplies the name unless an accessible name was set on
// the widget.
QString TScrollAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && Arrow()->accessibleName().isEmpty())
        return Arrow()->Style() == osUp ? QStringLiteral("Scroll up") : QStringLiteral("Scroll down");
    return QAccessibleWidget::text(t);
}

QAccessible::State TScrollAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // An arrow placed at or below its group's bottom edge is clipped away entirely, so it counts
    // as invisible although the widget is shown.
    const TOmbrelScroll* arrow = Arrow();
    // Only the expanded group's arrows are ever on screen.
    s.invisible = !arrow->isVisible() || !Expanded(arrow->Group()) || arrow->Top() >= arrow->Group()->Height();
    s.pressed = arrow->Pressed();
    return s;
}

QStringList TScrollAccessible::actionNames() const {
    return state().invisible || state().disabled ? QStringList{} : QStringList{pressAction()};
}

// Visibility and enablement are tested again here, because they may have changed since the caller
// read the action names. When the queued call runs, only the arrow's and its group's existence are
// checked.
void TScrollAccessible::doAction(const QString& action) {
    if (action != pressAction() || state().invisible || state().disabled) return;
    QPointer<TOmbrelScroll> arrow = Arrow();
    Later(arrow, [arrow] {
        if (!arrow || !arrow->Group()) return;
        if (arrow->Style() == osUp) arrow->Group()->ScrollUp();
        else arrow->Group()->ScrollDown();
    });
}

}  // namespace ombrel

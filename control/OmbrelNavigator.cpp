#include "ombrel/control/OmbrelNavigator.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "ombrel/control/FocusFrame.h"
#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelAccessible.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"

namespace ombrel {

using namespace vcl;

namespace {

// A group knows its bar exactly while the bar lists it.
bool Listed(const TOmbrel* bar, const TOmbrelGroup* group) { return group && group->Bar() == bar; }

int IndexInGroup(const TOmbrelGroup* group, const TOmbrelButton* button) {
    for (int i = 0; i < group->ButtonCount(); ++i)
        if (group->GetButton(i) == button) return i;
    return -1;
}

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: return true;
        default: return false;
    }
}

}  // namespace

TOmbrelNavigator::TOmbrelNavigator(TOmbrel* bar) : FBar(bar) {
    // One Tab stop. Click focus is not Qt's: it would let a press on a button take focus
    // from a text field; HeaderPressed gives it for headers only. An application that sets
    // a policy with Qt::ClickFocus asks Qt to focus the bar on any press.
    FBar->setFocusPolicy(Qt::TabFocus);
    FBar->installEventFilter(this);
    InstallOmbrelAccessibility();
}

TOmbrelNavigator::~TOmbrelNavigator() = default;

std::vector<TOmbrelFocusItem> TOmbrelNavigator::Items() const {
    std::vector<TOmbrelFocusItem> items;
    for (int i = 0; i < FBar->GroupCount(); ++i) {
        TOmbrelGroup* group = FBar->GetGroup(i);
        if (!group->isEnabled()) continue;
        items.push_back({group, nullptr});
        if (group != FBar->ActiveGroup()) continue;
        for (int j = 0; j < group->ButtonCount(); ++j)
            if (TOmbrelButton* button = group->GetButton(j); button->isEnabled()) items.push_back({group, button});
    }
    return items;
}

TOmbrelFocusItem TOmbrelNavigator::FocusItem() const {
    TOmbrelGroup* group = FGroup.data();
    if (group && Listed(FBar, group) && group->isEnabled()) {
        TOmbrelButton* button = FButton.data();
        const bool buttonReachable = button && button->Group() == group && group == FBar->ActiveGroup() && button->isEnabled();
        return {group, buttonReachable ? button : nullptr};
    }
    TOmbrelGroup* expanded = FBar->ActiveGroup();
    if (expanded && Listed(FBar, expanded) && expanded->isEnabled()) return {expanded, nullptr};
    const std::vector<TOmbrelFocusItem> items = Items();
    return items.empty() ? TOmbrelFocusItem{} : items.front();
}

bool TOmbrelNavigator::ShowsFocus() const {
    return FKeyboardCue && FBar->hasFocus() && !FBar->ComponentState().Contains(csDesigning);
}

bool TOmbrelNavigator::HasFocusOn(const TOmbrelFocusItem& item) const {
    return item && FBar->hasFocus() && FocusItem() == item;
}

void TOmbrelNavigator::MoveFocus(TOmbrelFocusItem item) {
    FGroup = item.Group;
    FButton = item.Button;
    if (item.Button) ScrollIntoView(item.Button);
    Refresh();
    if (FBar->hasFocus()) AnnounceFocus();
}

// One slot at a time through the group's own scrolling, so the arrows and every notice are
// as if the user had pressed them.
void TOmbrelNavigator::ScrollIntoView(TOmbrelButton* button) {
    TOmbrelGroup* group = button->Group();
    const int index = group ? IndexInGroup(group, button) : -1;
    if (index < 0) return;
    while (group->TopIndex() > index) group->ScrollUp();
    while (group->TopIndex() < index && button->Top() + button->Height() > group->Height()) group->ScrollDown();
}

void TOmbrelNavigator::Activate(TOmbrelFocusItem item) {
    if (!item || !Listed(FBar, item.Group) || !item.Group->isEnabled()) return;
    if (!item.Button) {
        if (FBar->ActiveGroup() != item.Group) FBar->SetActive(item.Group);
        return;
    }
    if (item.Button->Group() != item.Group || !item.Button->isEnabled()) return;
    // What a left release over the button does after its press.
    if (item.Button->ControlStyle().Contains(csClickEvents)) item.Button->Click();
}

int TOmbrelNavigator::PageSize() const {
    const TOmbrelGroup* group = FBar->ActiveGroup();
    if (!group || group->ButtonHeight() <= 0) return 1;
    return std::max(1, (group->Height() - FBar->HeaderHeight()) / group->ButtonHeight());
}

bool TOmbrelNavigator::KeyPressed(int key, bool autoRepeat) {
    const std::vector<TOmbrelFocusItem> items = Items();
    if (items.empty()) return false;
    const TOmbrelFocusItem current = FocusItem();
    const int at = static_cast<int>(std::find(items.begin(), items.end(), current) - items.begin());
    const int last = static_cast<int>(items.size()) - 1;
    const bool mirrored = FBar->isRightToLeft();
    int to = at;
    switch (key) {
        case Qt::Key_Up: to = at - 1; break;
        case Qt::Key_Down: to = at + 1; break;
        case Qt::Key_Left: to = mirrored ? at + 1 : at - 1; break;
        case Qt::Key_Right: to = mirrored ? at - 1 : at + 1; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = last; break;
        case Qt::Key_PageUp: to = at - PageSize(); break;
        case Qt::Key_PageDown: to = at + PageSize(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            FKeyboardCue = true;
            // Held down, it would click again and again.
            if (autoRepeat) return true;
            QPointer<TOmbrelNavigator> alive(this);
            Refresh();
            Activate(current);
            if (alive) Refresh();
            return true;
        }
        default: return false;
    }
    FKeyboardCue = true;
    MoveFocus(items[std::clamp(to, 0, last)]);
    return true;
}

bool TOmbrelNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FBar) return false;
    switch (event->type()) {
        case QEvent::FocusIn: {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason: FKeyboardCue = true; break;
                case Qt::MouseFocusReason: FKeyboardCue = false; break;
                // Back in an active window or from a popup: as it was when focus left.
                case Qt::ActiveWindowFocusReason:
                case Qt::PopupFocusReason: break;
                default: FKeyboardCue = FBar->window()->testAttribute(Qt::WA_KeyboardFocusChange); break;
            }
            Refresh();
            // After Qt's own focus notice for the bar, so that the item is the last word.
            QMetaObject::invokeMethod(this, [this] { if (FBar->hasFocus()) AnnounceFocus(); }, Qt::QueuedConnection);
            return true;  // QWidget's handler would repaint the whole bar
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) FKeyboardCue = false;
            Refresh();
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (FBar->ComponentState().Contains(csDesigning)) return false;
            if (key->modifiers() & ~Qt::KeypadModifier) return false;  // leave shortcuts alone
            // Keys that arrive between the frames of a switch are dropped: the slide owns the layout.
            if (FBar->Scrolling()) return IsNavigationKey(key->key());
            return KeyPressed(key->key(), key->isAutoRepeat());
        }
        default: return false;
    }
}

void TOmbrelNavigator::HeaderPressed(TOmbrelGroup* group) {
    if (FBar->focusPolicy() == Qt::NoFocus || FBar->ComponentState().Contains(csDesigning)) return;
    FGroup = group;
    FButton = nullptr;
    if (!FBar->hasFocus()) {
        FBar->setFocus(Qt::MouseFocusReason);
        return;
    }
    Refresh();
    AnnounceFocus();
}

void TOmbrelNavigator::BarLaidOut() {
    TOmbrelGroup* expanded = FBar->ActiveGroup();
    if (expanded != FExpanded) {
        TOmbrelGroup* collapsed = FExpanded.data();
        FExpanded = expanded;
        NotifyExpandedChanged(FBar, collapsed, expanded);
    }
    if (FBar->hasFocus()) {
        // A focus item that left, died or was collapsed away: tell where the focus is now.
        const TOmbrelFocusItem now = FocusItem();
        if (now.Group != FGroup || now.Button != FButton) {
            FGroup = now.Group;
            FButton = now.Button;
            AnnounceFocus();
        }
    }
    Refresh();
}

void TOmbrelNavigator::Refresh() {
    TControl* wanted = nullptr;
    if (ShowsFocus()) {
        const TOmbrelFocusItem item = FocusItem();
        wanted = item.Button ? static_cast<TControl*>(item.Button) : item.Group;
    }
    if (wanted == FFramed) return;
    if (FFramed) FFramed->Invalidate();
    if (wanted) wanted->Invalidate();
}

void TOmbrelNavigator::PaintHeaderFocus(TOmbrelGroup* group) {
    if (ShowsFocus() && FocusItem() == TOmbrelFocusItem{group, nullptr}) {
        DrawFocusFrame(*group, Rect(2, 2, group->Width() - 2, FBar->HeaderHeight() - 2));
        FFramed = group;
    } else if (FFramed == group) {
        FFramed = nullptr;
    }
}

void TOmbrelNavigator::PaintButtonFocus(TOmbrelButton* button) {
    if (ShowsFocus() && FocusItem() == TOmbrelFocusItem{button->Group(), button}) {
        // Around the caption band: the outline square above it stays the pointer's.
        DrawFocusFrame(*button, Rect(2, button->Height() - 20, button->Width() - 2, button->Height() - 1));
        FFramed = button;
    } else if (FFramed == button) {
        FFramed = nullptr;
    }
}

void TOmbrelNavigator::AnnounceFocus() { NotifyFocusItem(FocusItem()); }

}  // namespace ombrel

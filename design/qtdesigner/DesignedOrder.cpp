#include "ombrel/design/qtdesigner/DesignedOrder.h"

#include <QUndoStack>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <map>
#include <QVariant>
#include <QWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <vector>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/design/qtdesigner/Shell.h"

namespace ombreldesigner {

namespace {

// Designer's own record of a container's children (which it saves from), if it keeps one.
void Reorder(QWidget* container, const char* property, const std::vector<QWidget*>& listed) {
    const QVariant held = container->property(property);
    if (!held.isValid()) return;
    QWidgetList order = qvariant_cast<QWidgetList>(held);
    QWidgetList result;
    for (QWidget* w : order)  // what the container does not list keeps its place in front
        if (std::find(listed.begin(), listed.end(), w) == listed.end()) result.append(w);
    // Designer saves the widgets it has recorded first; all listed controls are recorded, so
    // none of them goes before another that the container lists ahead of it.
    for (QWidget* w : listed) result.append(w);
    if (result != order) container->setProperty(property, QVariant::fromValue(result));
}

void Arrange(QWidget* container, const std::vector<QWidget*>& listed) {
    // raise() also moves a widget to the end of its parent's children, which is the order a
    // form builder walks; the listed controls do not overlap, so nothing shows differently.
    for (QWidget* w : listed)
        if (w->parentWidget() == container) w->raise();
    Reorder(container, "_q_widgetOrder", listed);
    Reorder(container, "_q_zOrder", listed);
}

}  // namespace

void SyncDesignedOrder(QDesignerFormWindowInterface* fw) {
    QWidget* main = fw ? fw->mainContainer() : nullptr;
    if (!main) return;
    for (auto* bar : main->findChildren<ombrel::TOmbrel*>()) {
        if (!ShellOf(bar)) continue;
        std::vector<QWidget*> groups;
        for (int i = 0; i < bar->GroupCount(); ++i) {
            ombrel::TOmbrelGroup* group = bar->GetGroup(i);
            groups.push_back(group);
            std::vector<QWidget*> buttons;
            for (int j = 0; j < group->ButtonCount(); ++j) buttons.push_back(group->GetButton(j));
            Arrange(group, buttons);
        }
        Arrange(bar, groups);
    }
}

namespace {

// The button order of every group of a form, as it was after one command.
// (A list, not a map: a guarded pointer turns null when its group goes, which a map's order
// cannot take.)
using TButtonOrder = std::vector<QPointer<ombrel::TOmbrelButton>>;
using TButtonOrders = std::vector<std::pair<QPointer<ombrel::TOmbrelGroup>, TButtonOrder>>;

TButtonOrders ButtonOrders(QWidget* main) {
    TButtonOrders orders;
    for (auto* group : main->findChildren<ombrel::TOmbrelGroup*>()) {
        if (!ShellOf(group)) continue;
        TButtonOrder buttons;
        for (int i = 0; i < group->ButtonCount(); ++i) buttons.emplace_back(group->GetButton(i));
        orders.emplace_back(group, std::move(buttons));
    }
    return orders;
}

// A group orders its buttons by their tops, so an undone move that puts a button back on the
// top of the one it displaced is a tie the group keeps. Each button in turn goes just below
// the ones already in place; the group lays them out again after each.
void Impose(ombrel::TOmbrelGroup& group, const TButtonOrder& order) {
    if (static_cast<int>(order.size()) != group.ButtonCount()) return;
    for (size_t i = 0; i < order.size(); ++i)
        if (!order[i] || order[i]->Group() != &group) return;
    for (size_t i = 0; i < order.size(); ++i) {
        ombrel::TOmbrelButton* b = order[i];
        if (group.GetButton(static_cast<int>(i)) == b) continue;
        const int top = i == 0 ? group.GetButton(0)->Top() - 1 : order[i - 1]->Top() + 1;
        b->SetBounds(b->Left(), top, b->Width(), b->Height());
    }
}

// Per form: the button orders after each command, by the command (nullptr: before any).
class TOrderHistory : public QObject {
public:
    explicit TOrderHistory(QDesignerFormWindowInterface* fw) : QObject(fw), FFormWindow(fw) {}

    void IndexChanged(int index) {
        QUndoStack* stack = FFormWindow->commandHistory();
        QWidget* main = FFormWindow->mainContainer();
        if (!main) return;
        const QUndoCommand* at = index > 0 ? stack->command(index - 1) : nullptr;
        // Commands gone from the stack go from the record, so a new command is never taken
        // for one that had its address.
        QSet<const QUndoCommand*> live{nullptr};
        for (int i = 0; i < stack->count(); ++i) live.insert(stack->command(i));
        for (auto it = FOrders.begin(); it != FOrders.end();)
            it = live.contains(it->first) ? std::next(it) : FOrders.erase(it);
        // A command seen before is undone or redone to: its order comes back.
        if (auto it = FOrders.find(at); it != FOrders.end())
            for (const auto& [group, buttons] : it->second)
                if (group) Impose(*group, buttons);
        FOrders[at] = ButtonOrders(main);
        SyncDesignedOrder(FFormWindow);
    }

private:
    QDesignerFormWindowInterface* FFormWindow;
    std::map<const QUndoCommand*, TButtonOrders> FOrders;
};

}  // namespace

void FollowDesignedOrder(QDesignerFormEditorInterface* core) {
    QDesignerFormWindowManagerInterface* manager = core ? core->formWindowManager() : nullptr;
    if (!manager || manager->property("ombrelDesignedOrder").toBool()) return;
    manager->setProperty("ombrelDesignedOrder", true);
    const auto follow = [](QDesignerFormWindowInterface* fw) {
        auto* history = new TOrderHistory(fw);
        history->IndexChanged(fw->commandHistory()->index());
        QObject::connect(fw->commandHistory(), &QUndoStack::indexChanged, history,
                         [history](int index) { history->IndexChanged(index); });
        QObject::connect(fw, &QDesignerFormWindowInterface::changed, fw, [fw] { SyncDesignedOrder(fw); });
    };
    for (int i = 0; i < manager->formWindowCount(); ++i) follow(manager->formWindow(i));
    QObject::connect(manager, &QDesignerFormWindowManagerInterface::formWindowAdded, manager, follow);
}

}  // namespace ombreldesigner

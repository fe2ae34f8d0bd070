/*
 * Adds the verbs for inserting and reordering groups to the context menu of Qt Designer's form
 * windows. A hook on each form window extends the menu about to be shown, and a chosen action
 * works out the bar and the current group again from the widget the menu was opened for. Both
 * verbs end in a TGroupOrderCommand on the form's undo stack, which puts a complete order in place
 * through MoveGroup. Widgets can go away while a dialog or a designer call runs, so they are held
 * in QPointers and tested again before use.
 */
#include "ombrel/design/qtdesigner/ContainerVerbs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <algorithm>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/Published.h"
#include "ombrel/design/qtdesigner/Shell.h"
#include "ombrel/design/qtdesigner/TaskMenu.h"

namespace ombreldesigner {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

using TOrder = std::vector<QPointer<TOmbrelGroup>>;

// A snapshot of the list order. An entry turns null when its group is destroyed, which Apply
// relies on to notice a stale order.
TOrder OrderOf(const TOmbrel& bar) {
    TOrder order;
    for (int i = 0; i < bar.GroupCount(); ++i) order.emplace_back(bar.GetGroup(i));
    return order;
}

int IndexIn(const TOmbrel& bar, const TOmbrelGroup* group) {
    for (int i = 0; i < bar.GroupCount(); ++i)
        if (bar.GetGroup(i) == group) return i;
    return -1;
}

// A new order of a bar's groups; undone, the old one. An order that no longer holds exactly
// the bar's groups (one was destroyed outside the undo stack) is left alone.
class TGroupOrderCommand : public QUndoCommand {
public:
    TGroupOrderCommand(const QString& text, TOmbrel* bar, TOrder before, TOrder after)
        : QUndoCommand(text), FBar(bar), FBefore(std::move(before)), FAfter(std::move(after)) {}

    // Pushing the command onto the undo stack calls this at once, so the code that pushes it does
    // not apply the order itself.
    void redo() override { Apply(FAfter); }
    void undo() override { Apply(FBefore); }

private:
    void Apply(const TOrder& order) {
        TOmbrel* bar = FBar;
        if (!bar || bar->Destroying() || static_cast<int>(order.size()) != bar->GroupCount()) return;
        // Every entry is checked before the first move, so a stale order changes nothing instead
        // of being applied halfway.
        for (const QPointer<TOmbrelGroup>& g : order)
            if (!g || g->Bar() != bar) return;
        // Filled from the front: after step i the places 0 to i are final, as later groups only
        // move in behind them. From A, B, C to C, A, B the first step moves C to 0, and the other
        // two find their group in place.
        for (size_t i = 0; i < order.size(); ++i) bar->MoveGroup(order[i], static_cast<int>(i));
    }

    QPointer<TOmbrel> FBar;
    TOrder FBefore, FAfter;
};

// The caption alone may not tell groups apart, so the name follows it: Mail and Group1 give "Mail
// (Group1)". An empty caption, or one equal to the name, leaves just the name.
QString Row(const TOmbrelGroup& group) {
    const QString caption = QString::fromStdString(group.Caption());
    const QString name = group.objectName();
    return caption == name || caption.isEmpty() ? name : caption + QStringLiteral(" (") + name + QStringLiteral(")");
}

}  // namespace

// A context without a Bar means that the verbs do not apply: no widget, a widget without a shell,
// or one that belongs to no bar. Callers test Bar first; Current may be null even when Bar is set,
// for a bar without groups.
TContainerContext ContainerContext(QWidget* widget) {
    TContainerContext c;
    if (!widget || !ShellOf(widget)) return c;
    if (auto* bar = qobject_cast<TOmbrel*>(widget)) {
        c.Bar = bar;
        // The active group counts only while it is in the bar's list; otherwise the first group
        // stands in for it.
        c.Current = IndexIn(*bar, bar->ActiveGroup()) >= 0 ? bar->ActiveGroup() : nullptr;
        if (!c.Current && bar->GroupCount() > 0) c.Current = bar->GetGroup(0);
        return c;
    }
    TOmbrelGroup* group = qobject_cast<TOmbrelGroup*>(widget);
    if (!group)
        if (auto* button = qobject_cast<TOmbrelButton*>(widget)) group = button->Group();
    // The bar needs a shell of its own too, not just the widget that was clicked.
    if (group && group->Bar() && ShellOf(group->Bar())) {
        c.Bar = group->Bar();
        c.Current = group;
    }
    return c;
}

void InsertGroup(QWidget* widget, bool after) {
    QDesignerFormWindowInterface* fw = QDesignerFormWindowInterface::findFormWindow(widget);
    const TContainerContext context = ContainerContext(widget);
    if (!fw || !context.Bar) return;
    // The action captures these guarded copies by value and tests them when it runs.
    QPointer<TOmbrel> bar = context.Bar;
    QPointer<TOmbrelGroup> current = context.Current;
    QPointer<QDesignerFormWindowInterface> form = fw;
    RunDesignerAction(widget, QObject::tr("Insert Group"), [=](TFormDesigner& designer) {
        using vcl::KeepBound;
        if (!bar) return;
        // The place is worked out before the creation changes the list. In A, B with A current,
        // inserting after it gives index 1; without a current group the index is 0.
        const int at = current ? IndexIn(*bar, current) : -1;
        const int index = at < 0 ? 0 : at + (after ? 1 : 0);
        vcl::TComponent* made =
            designer.CreateComponent(ombrel::OmbrelGroupClass(), bar, KeepBound, KeepBound, KeepBound, KeepBound);
        QPointer<TOmbrelGroup> group = dynamic_cast<TOmbrelGroup*>(made);
        // Creation can fail, put the group elsewhere or take the bar or the form with it; the
        // order is then left alone.
        if (!group || !bar || group->Bar() != bar || !form) return;
        group->SetCaption(group->Name());
        // Taken after the creation, so both orders contain the new group; Apply refuses an order
        // whose size differs from the bar's count.
        const TOrder before = OrderOf(*bar);
        TOrder order = before;
        const auto listed = std::find(order.begin(), order.end(), group);
        if (listed == order.end()) return;
        // The new group is taken out of its listed place and put in at the index: A, B, N with
        // index 1 becomes A, N, B. The min keeps the position within the shortened list.
        order.erase(listed);
        order.insert(order.begin() + std::min<size_t>(static_cast<size_t>(index), order.size()), group);
        form->commandHistory()->push(new TGroupOrderCommand(QObject::tr("Insert Group"), bar, before, order));
        // Pushing the command has already moved the groups, so both pointers are tested once more
        // before the new group is expanded.
        if (bar && group) bar->SetActive(group);
    });
}

void ChangeGroupOrder(TOmbrel* bar, const std::vector<TOmbrelGroup*>& order) {
    QDesignerFormWindowInterface* fw = bar ? QDesignerFormWindowInterface::findFormWindow(bar) : nullptr;
    if (!fw) return;
    const TOrder before = OrderOf(*bar);
    TOrder after(order.begin(), order.end());
    // An unchanged order adds no step to the undo stack.
    if (after == before) return;
    // Exactly the bar's groups, each once.
    if (after.size() != before.size()) return;
    // With equal sizes, finding each old group exactly once proves that the new order is a
    // rearrangement. A, A against A, B fails because A is counted twice.
    for (const QPointer<TOmbrelGroup>& g : before)
        if (std::count(after.begin(), after.end(), g) != 1) return;
    fw->commandHistory()->push(new TGroupOrderCommand(QObject::tr("Change Group Order"), bar, before, after));
}

// ---- TGroupOrderDialog -----------------------------------------------------------------

TGroupOrderDialog::TGroupOrderDialog(TOmbrel* bar, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Change Group Order"));
    setObjectName(QStringLiteral("ombrelGroupOrderDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Group order:"), this));
    auto* row = new QHBoxLayout;
    FList = new QListWidget(this);
    row->addWidget(FList);
    auto* buttons = new QVBoxLayout;
    FUp = new QPushButton(tr("Move Up"), this);
    FDown = new QPushButton(tr("Move Down"), this);
    FList->setObjectName(QStringLiteral("groupList"));
    FUp->setObjectName(QStringLiteral("upButton"));
    FDown->setObjectName(QStringLiteral("downButton"));
    buttons->addWidget(FUp);
    buttons->addWidget(FDown);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(FDown, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
    // Connected before the list is filled, so the first selection already updates the buttons.
    connect(FList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });

    if (bar)
        for (int i = 0; i < bar->GroupCount(); ++i) {
            TOmbrelGroup* group = bar->GetGroup(i);
            auto* item = new QListWidgetItem(Row(*group), FList);
            // Each row carries its group's index in FGroups. Rows can then move freely while
            // FGroups keeps its original order, and Order() translates back.
            item->setData(Qt::UserRole, static_cast<int>(FGroups.size()));
            FGroups.emplace_back(group);
        }
    if (FList->count() > 0) FList->setCurrentRow(0);
    // Needed for an empty list, where no row is selected and both buttons must be disabled.
    UpdateButtons();
}

std::vector<TOmbrelGroup*> TGroupOrderDialog::Order() const {
    std::vector<TOmbrelGroup*> order;
    for (int row = 0; row < FList->count(); ++row) {
        const int i = FList->item(row)->data(Qt::UserRole).toInt();
        // A group destroyed while the dialog was open has a null pointer here and is skipped.
        if (i >= 0 && i < static_cast<int>(FGroups.size()) && FGroups[static_cast<size_t>(i)])
            order.push_back(FGroups[static_cast<size_t>(i)]);
    }
    return order;
}

void TGroupOrderDialog::MoveSelected(int delta) {
    const int row = FList->currentRow();
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= FList->count()) return;
    // Taking the item hands its ownership to this method until it is inserted again. The target
    // counts in the shortened list: moving A down in A, B, C leaves B, C, and inserting at 1 gives
    // B, A, C.
    QListWidgetItem* item = FList->takeItem(row);
    FList->insertItem(to, item);
    // The selection follows the moved row, so repeated clicks carry the same group further.
    FList->setCurrentRow(to);
    // Worked out again now that the list is complete, since a signal during the move may have come
    // while it was one row short.
    UpdateButtons();
}

void TGroupOrderDialog::UpdateButtons() {
    const int row = FList->currentRow();
    FUp->setEnabled(row > 0);
    // Without a selection the row is -1 and both buttons are disabled, as they are with a single
    // row.
    FDown->setEnabled(row >= 0 && row < FList->count() - 1);
}

void RunGroupOrderDialog(QWidget* widget) {
    const TContainerContext context = ContainerContext(widget);
    QDesignerFormWindowInterface* fw = QDesignerFormWindowInterface::findFormWindow(widget);
    if (!context.Bar || !fw) return;
    QPointer<TOmbrel> bar = context.Bar;
    TGroupOrderDialog dialog(bar, fw);
    // The dialog runs its own event loop, in which the bar may be destroyed, hence the second test
    // of it.
    if (dialog.exec() != QDialog::Accepted || !bar) return;
    ChangeGroupOrder(bar, dialog.Order());
}

// ---- the menu --------------------------------------------------------------------------

QList<QAction*> ContainerActions(QWidget* widget, QWidget* owner) {
    const TContainerContext context = ContainerContext(widget);
    if (!context.Bar) return {};
    // The menu may outlive the widget, so the actions hold it guarded and do nothing once it is
    // gone.
    QPointer<QWidget> target = widget;
    // The owner becomes the parent of the submenu and of the order action, and deletes them with
    // itself.
    auto* insert = new QMenu(QObject::tr("Insert Group"), owner);
    QAction* before = insert->addAction(QObject::tr("Before Current Group"));
    QAction* after = insert->addAction(QObject::tr("After Current Group"));
    QObject::connect(before, &QAction::triggered, insert, [target] {
        if (target) InsertGroup(target, false);
    });
    QObject::connect(after, &QAction::triggered, insert, [target] {
        if (target) InsertGroup(target, true);
    });
    auto* order = new QAction(QObject::tr("Change Group Order..."), owner);
    // With fewer than two groups there is nothing to reorder.
    order->setEnabled(context.Bar->GroupCount() > 1);
    QObject::connect(order, &QAction::triggered, order, [target] {
        if (target) RunGroupOrderDialog(target);
    });
    return {insert->menuAction(), order};
}

void AddContainerVerbs(QMenu* menu, QWidget* widget) {
    if (!menu) return;
    const QList<QAction*> actions = ContainerActions(widget, menu);
    if (actions.isEmpty()) return;
    // Right after the component editor's verbs (the actions of this widget's verb menu).
    const QList<QAction*> existing = menu->actions();
    // Starts at the front, for a menu without component editor verbs. The loop then settles on the
    // action after the last verb: for verb, verb, Cut it is Cut. If a verb comes last it is null,
    // and insertActions appends.
    QAction* next = existing.isEmpty() ? nullptr : existing.first();
    for (qsizetype i = 0; i < existing.size(); ++i)
        if (qobject_cast<TVerbMenu*>(existing[i]->parent()))
            next = i + 1 < existing.size() ? existing[i + 1] : nullptr;
    menu->insertActions(next, actions);
}

TContextMenuHook::TContextMenuHook(QObject* parent) : QObject(parent) {}

void TContextMenuHook::Extend(QMenu* menu, QWidget* widget) { AddContainerVerbs(menu, widget); }

void OfferContainerVerbs(QDesignerFormWindowInterface* fw) {
    if (!fw || fw->property("ombrelContainerVerbs").toBool()) return;
    // The mark keeps a form window from getting a second hook, which would add the verbs twice. It
    // is set before the signal is looked up, so the warning comes at most once per window.
    fw->setProperty("ombrelContainerVerbs", true);
    // Designer's form windows announce the context menu they are about to show; the public
    // task menu interface holds only one extension per widget, the component editor's verbs.
    static const char* signal = "contextMenuRequested(QMenu*,QWidget*)";
    if (fw->metaObject()->indexOfSignal(signal) < 0) {
        qWarning("Ombrel designer plugin: this Designer's form windows announce no context menu; "
                 "Insert Group and Change Group Order are not offered");
        return;
    }
    // A child of the form window, so the hook goes when the window does. The connection names its
    // signal as text, because the public interface class does not declare it.
    auto* hook = new TContextMenuHook(fw);
    QObject::connect(fw, SIGNAL(contextMenuRequested(QMenu*,QWidget*)), hook, SLOT(Extend(QMenu*,QWidget*)));
}

void OfferContainerVerbs(QDesignerFormEditorInterface* core) {
    QDesignerFormWindowManagerInterface* manager = core ? core->formWindowManager() : nullptr;
    if (!manager || manager->property("ombrelContainerVerbs").toBool()) return;
    manager->setProperty("ombrelContainerVerbs", true);
    // Form windows already open are served here, and later ones through the signal connected
    // below. The manager carries the same mark, so a second call does not connect again.
    for (int i = 0; i < manager->formWindowCount(); ++i) OfferContainerVerbs(manager->formWindow(i));
    QObject::connect(manager, &QDesignerFormWindowManagerInterface::formWindowAdded, manager,
                     [](QDesignerFormWindowInterface* fw) { OfferContainerVerbs(fw); });
}

}  // namespace ombreldesigner

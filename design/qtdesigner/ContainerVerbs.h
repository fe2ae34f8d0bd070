#pragma once
// What Designer users expect of a container of pages, for the bar and its groups: a new group
// inserted before or after the current one, and a dialog that changes the groups' order. They
// come in the context menu after the component editors' verbs; each is one command of the
// form's undo stack.
//
// "Current" is the group the menu was opened on: the group itself, a button's group, or for
// the bar its expanded group.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QDesignerFormEditorInterface;
class QDesignerFormWindowInterface;

namespace ombrel {
class TOmbrel;
class TOmbrelGroup;
}  // namespace ombrel

namespace ombreldesigner {

// The bar and the current group of a bar, a group or a button of the plugin's classes on a form
// window; a null bar for any other widget.
struct TContainerContext {
    ombrel::TOmbrel* Bar = nullptr;
    ombrel::TOmbrelGroup* Current = nullptr;  // nullptr on a bar without groups
};
TContainerContext ContainerContext(QWidget* widget);

// A new group, made and named by Designer as "Add Group" makes one, captioned with its name,
// put just before (after: just after) the current group (on a bar without groups: its first)
// and expanded. One command: undo takes the group out and expands the group expanded before.
void InsertGroup(QWidget* widget, bool after);

// Gives the bar's groups this order, as one command "Change Group Order" on the form's undo
// stack; nothing when the order is that already or does not hold exactly the bar's groups.
void ChangeGroupOrder(ombrel::TOmbrel* bar, const std::vector<ombrel::TOmbrelGroup*>& order);

// The groups of a bar listed by caption and name, moved with Up and Down, taken with OK.
class TGroupOrderDialog : public QDialog {
    Q_OBJECT

public:
    TGroupOrderDialog(ombrel::TOmbrel* bar, QWidget* parent);
    // The order shown; groups destroyed while the dialog was open are left out.
    std::vector<ombrel::TOmbrelGroup*> Order() const;
    // Moves the selected row up (-1) or down (+1), as the buttons do.
    void MoveSelected(int delta);

    QListWidget* List() const { return FList; }
    QPushButton* UpButton() const { return FUp; }
    QPushButton* DownButton() const { return FDown; }

private:
    void UpdateButtons();

    QListWidget* FList;
    QPushButton* FUp;
    QPushButton* FDown;
    std::vector<QPointer<ombrel::TOmbrelGroup>> FGroups;  // by the rows' data
};

// The dialog for the bar of `widget`, and the command when the user takes the new order.
void RunGroupOrderDialog(QWidget* widget);

// The container actions for the widget, owned by `owner`: a submenu "Insert Group" (Before
// Current Group, After Current Group) and "Change Group Order..." (enabled with two groups or
// more). Empty for widgets that are not the plugin's bar, groups or buttons.
QList<QAction*> ContainerActions(QWidget* widget, QWidget* owner);

// Receives a form window's announcement of its context menu (a signal Designer's form windows
// have, though not their public interface).
class TContextMenuHook : public QObject {
    Q_OBJECT

public:
    explicit TContextMenuHook(QObject* parent);

public Q_SLOTS:
    void Extend(QMenu* menu, QWidget* widget);
};

// Puts the container actions into the context menu of every form window of the core, right
// after the component editors' verbs.
void OfferContainerVerbs(QDesignerFormEditorInterface* core);
// The same for one form window; what OfferContainerVerbs does for each.
void OfferContainerVerbs(QDesignerFormWindowInterface* formWindow);
// What a form window's context menu gets, given the menu Designer built for the widget.
void AddContainerVerbs(QMenu* menu, QWidget* widget);

}  // namespace ombreldesigner

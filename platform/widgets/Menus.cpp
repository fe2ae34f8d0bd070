/*
 * Keeps a menu's list of items and each item's FMenu in step, and builds a fresh Qt menu from that
 * list on every Popup. A choice travels from the Qt action to the item's Click, which fires
 * OnClick. Menu and item may die in either order, as each destructor clears the other's pointer.
 */
#include "ombrel/platform/widgets/Menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace vcl {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
    SetHearsSiblingRemovals(false);  // nothing of its owner's other components concerns it
}

TMenuItem::~TMenuItem() {
    if (FMenu) FMenu->Remove(this);
}

void TMenuItem::Click() {
    if (!FEnabled || !OnClick) return;
    // Runs a copy, so a handler that deletes the item or reassigns OnClick does not destroy
    // itself.
    const TNotifyEvent handler = OnClick;
    handler(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
    for (TMenuItem* item : FItems) item->FMenu = nullptr;
    delete FShown.data();
}

TMenuItem* TPopupMenu::Items(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)];
}

void TPopupMenu::Add(TMenuItem* item) {
    if (!item || item->FMenu == this) return;
    if (item->FMenu) item->FMenu->Remove(item);
    FItems.push_back(item);
    item->FMenu = this;
}

void TPopupMenu::Remove(TMenuItem* item) {
    if (!item || item->FMenu != this) return;
    FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
    item->FMenu = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
    delete FShown.data();
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (TMenuItem* item : FItems) {
        QAction* action = menu->addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        // The Qt menu copies the captions and may outlive the item; the guard then yields null and
        // the choice does nothing.
        TGuard<TMenuItem> alive(item);
        QObject::connect(action, &QAction::triggered, menu, [alive] {
            if (TMenuItem* target = alive.Get()) target->Click();
        });
    }
    FShown = menu;
    menu->popup(QPoint(x, y));
}

}  // namespace vcl

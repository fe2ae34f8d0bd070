#pragma once
// TPopupMenu and TMenuItem: a context menu that a control pops up on a right click, shown as a
// Qt menu.

#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Events.h"


namespace vcl {

class TPopupMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }
    const TClassInfo* ClassType() const override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { FEnabled = enabled; }
    TPopupMenu* Menu() const { return FMenu; }
    // Fires OnClick, as choosing the item in the shown menu does.
    void Click();

    TNotifyEvent OnClick;

private:
    friend class TPopupMenu;
    std::string FCaption;
    bool FEnabled = true;
    TPopupMenu* FMenu = nullptr;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }
    const TClassInfo* ClassType() const override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    // Appends an item (taking it from another menu first); items stay owned by their owner.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // Shows the menu at a point in screen coordinates without waiting for a choice.
    void Popup(int x, int y);
    // The Qt menu last shown, while it exists (for tests and tools).
    QMenu* ShownMenu() const { return FShown; }

private:
    std::vector<TMenuItem*> FItems;
    QPointer<QMenu> FShown;
};

}  // namespace vcl

#pragma once
// TOmbrel: the side bar. It lists the TOmbrelGroup children that join it, keeps one of them
// expanded, stacks them inside a 2-pixel sunken frame and slides them when the expanded group
// changes.

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/core/List.h"

namespace ombrel {

class TOmbrelGroup;
class TOmbrelButton;

class TOmbrel : public vcl::TCustomControl {
public:
    // A new bar is 100 × 200, aligned alLeft, coloured clInactiveCaption, with no groups,
    // no expanded group and no image list; it accepts child controls.
    explicit TOmbrel(vcl::TComponent* owner);
    ~TOmbrel() override;
    const char* ClassName() const override { return "TOmbrel"; }
    const vcl::TClassInfo* ClassType() const override;

    // The expanded group: nullptr exactly when no group is listed, one of the listed groups
    // otherwise (unless application code stored an unlisted one through SetActive).
    TOmbrelGroup* ActiveGroup() const { return FActiveGroup; }
    // Slides from the expanded group to `group`, then makes it expanded and lays out. Any
    // group is stored, also nullptr or one that is not listed; the same group does nothing.
    // A listed target that leaves the bar or is destroyed while the slide lets messages
    // through is not stored: the expanded group is then the one its removal chose.
    void SetActive(TOmbrelGroup* group);

    // The image list of every button; nullptr when none is set or the list was destroyed.
    vcl::TImageList* Images() const { return FImages.Get(); }
    // Stores the list and repaints the bar, also when the same list is assigned again.
    void SetImages(vcl::TImageList* images);

    // Places every listed group: the expanded one fills what the others' headers leave.
    void UpdateGroups();
    // The listed group at index, or nullptr outside 0..GroupCount()-1.
    TOmbrelGroup* GetGroup(int index) const;
    int GroupCount() const { return FGroups.Count(); }

    // Fixed height of a collapsed group and of every header strip: 20.
    int HeaderHeight() const { return FHeaderHeight; }
    // True while the bar is placing its groups (the groups' layout gate is open).
    bool Updating() const { return FUpdating; }
    // True while the switch animation runs.
    bool Scrolling() const { return FScrolling; }

    void WndProc(vcl::TMessage& message) override;

protected:
    void Paint() override;
    // Lays out once after a form file built the bar and its groups.
    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    friend class TOmbrelGroup;
    friend class TOmbrelButton;

    void ScrollGroups(TOmbrelGroup* group);
    void InsertGroup(vcl::TControl* control);
    void RemoveGroup(vcl::TControl* control);
    void WMEraseBkgnd(vcl::TMessage& message);
    void WMSize(vcl::TMessage& message);
    void CMControlChange(vcl::TMessage& message);

    TOmbrelGroup* FActiveGroup = nullptr;
    vcl::TList<TOmbrelGroup> FGroups;  // members in joining order; each listed once
    // Held weakly: a list destroyed without telling the bar is never drawn from.
    vcl::TGuard<vcl::TImageList> FImages;
    int FHeaderHeight = 20;
    bool FUpdating = false;
    bool FScrolling = false;
};

}  // namespace ombrel

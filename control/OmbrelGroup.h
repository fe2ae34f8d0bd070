#pragma once
// TOmbrelGroup: one named group of the side bar. It paints its header and body, lists the
// TOmbrelButton children that join it and stacks them in 60-pixel slots from its scroll
// position, with two arrows that scroll it by one button.

#include <string>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/core/List.h"

namespace ombrel {

class TOmbrel;
class TOmbrelButton;
class TOmbrelScroll;

// A group is meant to live in a bar. One that belongs to no bar behaves as in a bar with the
// defaults: 20-pixel header, clInactiveCaption body, its own font for the caption, header face
// always painted; it never counts as expanded, so its down arrow stays hidden, and a press
// on it does nothing.
class TOmbrelGroup : public vcl::TCustomControl {
public:
    explicit TOmbrelGroup(vcl::TComponent* owner);
    ~TOmbrelGroup() override;
    const char* ClassName() const override { return "TOmbrelGroup"; }
    const vcl::TClassInfo* ClassType() const override;

    // Header text, empty by default; setting another text repaints the group.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    // Lays out the buttons from the scroll position and shows, hides and places the arrows.
    void UpdateButtons();
    // Move the scroll position by one button and lay out; at either end nothing happens.
    void ScrollUp();
    void ScrollDown();
    // Sorts the buttons by Top (not stable) and lays them out.
    void ReorderButtons();
    // The listed button at index, or nullptr outside 0..ButtonCount()-1.
    TOmbrelButton* GetButton(int index) const;
    int ButtonCount() const { return FButtons.Count(); }

    // The layout gate: while the group belongs to a bar, only the bar's layout moves it, and
    // each such placing puts both arrows at Left Width - 21. Unchanged bounds always pass; a
    // group in no bar takes any bounds and leaves its arrows where they are.
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(vcl::TMessage& message) override;

    TOmbrel* Bar() const { return FBar; }
    // Index of the first button shown, 0 ≤ TopIndex ≤ max(0, ButtonCount() - 1).
    int TopIndex() const { return FTopIndex; }
    // Height of every button slot: 60.
    int ButtonHeight() const { return FButtonHeight; }
    bool Updating() const { return FUpdating; }
    // True while the group moves in a running switch animation.
    bool Sliding() const { return FSliding; }
    TOmbrelScroll* ScrollUpArrow() const { return FScrollUp; }
    TOmbrelScroll* ScrollDownArrow() const { return FScrollDown; }

protected:
    void Paint() override;
    // Lays out once after a form file built the group and its buttons.
    void Loaded() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    friend class TOmbrel;
    friend class TOmbrelButton;

    static int CompareButtonTops(TOmbrelButton* a, TOmbrelButton* b);
    void InsertButton(vcl::TControl* control);
    void RemoveButton(vcl::TControl* control);
    bool ForgetArrow(vcl::TControl* control);
    void CMControlChange(vcl::TMessage& message);
    void WMEraseBkgnd(vcl::TMessage& message);
    int HeaderHeight() const;
    vcl::TColor BodyColor() const;

    TOmbrel* FBar = nullptr;
    vcl::TList<TOmbrelButton> FButtons;  // slot order; every listed button's FGroup is this
    std::string FCaption;
    int FButtonHeight = 60;
    bool FUpdating = false;  // true only while UpdateButtons runs
    bool FSliding = false;
    int FTopIndex = 0;
    // No owner: the group frees both arrows; one deleted or moved elsewhere is forgotten (nullptr).
    TOmbrelScroll* FScrollUp = nullptr;
    TOmbrelScroll* FScrollDown = nullptr;
};

}  // namespace ombrel

#pragma once
// TOmbrelGroup: one named group of the side bar. It paints its header and body, lists the
// TOmbrelButton children that join it and stacks them in 60-pixel slots from its scroll
// position, with two arrows that scroll it by one button.

#include <cstddef>
#include <string>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/core/List.h"
#include "ombrel/control/Metrics.h"
#include "ombrel/platform/properties/QtProperties.h"

namespace ombrel {

class TOmbrel;
class TOmbrelButton;
class TOmbrelScroll;

// A group is meant to live in a bar. One that belongs to no bar behaves as in a bar with the
// defaults: 20-pixel header, clInactiveCaption body, its own font for the caption, header face
// always painted; it never counts as expanded, so its down arrow stays hidden, and a press
// on it does nothing.
class TOmbrelGroup : public vcl::TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ get_Caption WRITE set_Caption)
    Q_PROPERTY(QString Font_Color READ get_Font_Color WRITE set_Font_Color)
    Q_PROPERTY(QString Font_Name READ get_Font_Name WRITE set_Font_Name)
    Q_PROPERTY(int Font_Size READ get_Font_Size WRITE set_Font_Size)
    Q_PROPERTY(vcl::TControl::Font_StyleSet Font_Style READ get_Font_Style WRITE set_Font_Style)
    Q_PROPERTY(bool Enabled READ get_Enabled WRITE set_Enabled RESET reset_Enabled)
    Q_PROPERTY(bool ParentFont READ get_ParentFont WRITE set_ParentFont RESET reset_ParentFont)
    Q_PROPERTY(bool ParentShowHint READ get_ParentShowHint WRITE set_ParentShowHint RESET reset_ParentShowHint)
    Q_PROPERTY(int TopIndex READ TopIndex NOTIFY topIndexChanged)

public:
    explicit TOmbrelGroup(vcl::TComponent* owner);
    explicit TOmbrelGroup(std::nullptr_t) : TOmbrelGroup(static_cast<vcl::TComponent*>(nullptr)) {}
    // A group made in its bar (as uic's code makes it): the bar owns it and it joins the bar.
    explicit TOmbrelGroup(TOmbrel* bar);
    // A group in any other Qt parent (see TControl::TakeQtParent); it has no owner.
    template <vcl::QtParentOnly P>
    explicit TOmbrelGroup(P* parent) : TOmbrelGroup(static_cast<vcl::TComponent*>(nullptr)) {
        TakeQtParent(parent);
    }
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
    // each such placing puts both arrows at Left Width - metrics::ArrowRightInset (21). Unchanged bounds always pass; a
    // group in no bar takes any bounds and leaves its arrows where they are.
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(vcl::TMessage& message) override;

    TOmbrel* Bar() const { return FBar; }
    // Index of the first button shown, 0 ≤ TopIndex ≤ max(0, ButtonCount() - 1).
    int TopIndex() const { return FTopIndex; }
    // Height of every button slot: metrics::SlotHeight (60).
    int ButtonHeight() const { return FButtonHeight; }
    bool Updating() const { return FUpdating; }
    // True while the group moves in a running switch animation.
    bool Sliding() const { return FSliding; }
    TOmbrelScroll* ScrollUpArrow() const { return FScrollUp; }
    TOmbrelScroll* ScrollDownArrow() const { return FScrollDown; }

    OMBREL_QT_TEXT_ACCESSORS(Caption, "Caption")
    OMBREL_QT_FONT_ACCESSORS
    OMBREL_QT_NUMBER_ACCESSORS(bool, Enabled, "Enabled")
    OMBREL_QT_NUMBER_ACCESSORS(bool, ParentFont, "ParentFont")
    OMBREL_QT_NUMBER_ACCESSORS(bool, ParentShowHint, "ParentShowHint")

Q_SIGNALS:
    // The scroll position (TopIndex) changed; sent once the buttons are laid out for it.
    void topIndexChanged(int topIndex);

protected:
    // Tells the bar, which may be waiting for a group of the new name to expand.
    void SetNameValue(const std::string& name) override;
    void Paint() override;
    // At the same width a resize keeps the rows it does not add: only new rows are painted.
    void InvalidateResized(int oldWidth, int oldHeight) override;
    // Lays out once after a form file built the group and its buttons.
    void Loaded() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    friend class TOmbrel;
    friend class TOmbrelButton;

    static int CompareButtonTops(TOmbrelButton* a, TOmbrelButton* b);
    // During a slide: the rows that `next`, above it, covers when this group lies at top with
    // that height are not given to Qt (see SetQtBottomCut).
    void CoverUnder(const TOmbrelGroup* next, int top, int height, bool apply);
    void InsertButton(vcl::TControl* control);
    bool JoinLaidOut(TOmbrelButton* button);
    bool RaiseArrowsLater(TOmbrelButton* button, bool arrowsKept) const;
    void RemoveButton(vcl::TControl* control);
    bool ForgetArrow(vcl::TControl* control);
    void CMControlChange(vcl::TMessage& message);
    void WMEraseBkgnd(vcl::TMessage& message);
    int HeaderHeight() const;
    vcl::TColor BodyColor() const;
    // Whether a paint now draws the header face (during a slide only a group that moves does).
    bool FaceDrawn() const;

    TOmbrel* FBar = nullptr;
    vcl::TList<TOmbrelButton> FButtons;  // slot order; every listed button's FGroup is this
    std::string FCaption;
    int FButtonHeight = metrics::SlotHeight;
    bool FUpdating = false;  // true only while UpdateButtons runs
    bool FSliding = false;
    // The header rows hold the face as a paint draws it: false once a paint left them as they
    // were (the face is then whatever the surface held), so that a resize repaints them.
    bool FFaceHeld = false;
    int FTopIndex = 0;
    int FAnnouncedTopIndex = 0;
    // No owner: the group frees both arrows; one deleted or moved elsewhere is forgotten (nullptr).
    TOmbrelScroll* FScrollUp = nullptr;
    TOmbrelScroll* FScrollDown = nullptr;
    // What the last complete layout was made for. While it all still holds every button stands
    // where UpdateButtons puts it: a layout places none of them again, and a button that joins
    // at the end is the only one to place.
    struct TLaidOut {
        bool valid = false;
        int width = 0, topIndex = 0, buttonHeight = 0, count = 0;
        uint64_t listChanges = 0, childChanges = 0;
        bool operator==(const TLaidOut&) const = default;
    } FLaidOut;
    // What that layout placed the arrows for besides: the group's height, whether it was the
    // bar's expanded group, and the bar. While this and FLaidOut hold (ChildChanges counts the
    // arrows' changes too), every step of a layout would change nothing.
    struct TArrowsLaidOut {
        bool valid = false;
        int height = 0;
        bool expanded = false;
        const TOmbrel* bar = nullptr;
        bool operator==(const TArrowsLaidOut&) const = default;
    } FArrowsLaidOut;
    TArrowsLaidOut ArrowInputs() const;
    uint64_t FListChanges = 0;  // counts joins, removals and sorts of FButtons
    uint64_t FLayoutRuns = 0;   // counts layouts begun, so that one can tell another ran inside it
    TLaidOut LayoutInputs() const;
    // After a layout that began with `before` and ran as `run`, with `clean` telling that its
    // own calls made every child change there was: records what it was made for, or that
    // nothing is known.
    void NoteLaidOut(const TLaidOut& before, const TArrowsLaidOut& arrows, uint64_t run, bool clean);
    // Whether both arrows stand above all buttons, the down arrow topmost.
    bool ArrowsOnTop() const;
    // The end of a layout run: records it (see NoteLaidOut) and tells of a new top index.
    void FinishLayout(const TLaidOut& inputs, const TArrowsLaidOut& arrows, uint64_t run, bool clean);
};

}  // namespace ombrel

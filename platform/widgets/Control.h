#pragma once
// TControl and TWinControl: controls that are QWidgets but keep the class library's truth
// (bounds, visibility, parent, child order) in their own fields and mirror it into Qt.

#include <QWidget>
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Events.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/core/Messages.h"
#include "ombrel/platform/core/Types.h"

namespace vcl {

class TWinControl;
class TPopupMenu;

// Mouse pointer shapes, by their classic numbers (crDefault: the parent's or the system's).
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crNo = -18, crHandPoint = -21, crSizeAll = -22;

// Bounds on a control's size; 0 means no bound. SetBounds keeps Width and Height within them.
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    int ClampWidth(int width) const;
    int ClampHeight(int height) const;
};

// The form designer's side of design mode: in a designed form, mouse messages that a control
// does not claim through CM_DESIGNHITTEST are offered here first.
class IDesignerHook {
public:
    virtual ~IDesignerHook() = default;
    // True when the designer consumed the message; the control then never sees it.
    virtual bool IsDesignMsg(class TControl* sender, TMessage& message) = 0;
};

// A Qt parent that is no component: what uic passes to a control's constructor. A component
// (a form, a bar) passed to a constructor is the control's owner, as in the class library.
template <class P>
concept QtParentOnly = std::derived_from<P, QWidget> && !std::derived_from<P, TComponent>;

// While one lives (they nest), the Qt side of the bounds and visibility that SetBounds and
// SetVisible change for child widgets is owed, and given to Qt when the outermost one ends:
// once per widget, whatever the layout did in between (a move and a move back, a hide and a
// show at the same place make no Qt call), and in an order in which Qt can move pixels instead
// of painting (see TControl::SettleOwedQt). SetBounds holds one, so a layout that runs inside
// it (WM_SIZE, Realign) is given to Qt as it returns; a container's own layout holds one too.
class TQtDeferral {
public:
    TQtDeferral();
    ~TQtDeferral();
    TQtDeferral(const TQtDeferral&) = delete;
    TQtDeferral& operator=(const TQtDeferral&) = delete;
};

class TControl : public QWidget, public TComponent {
    Q_OBJECT
    // What every control publishes; the other published properties are Qt properties of the
    // classes that publish them.
    Q_PROPERTY(int Tag READ get_Tag WRITE set_Tag RESET reset_Tag)
    Q_PROPERTY(QString Hint READ get_Hint WRITE set_Hint)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext RESET reset_HelpContext)
    Q_PROPERTY(CursorValue Cursor READ get_Cursor WRITE set_Cursor RESET reset_Cursor)

public:
    // The Align values in the class too, as uic's code names them (TOmbrel::alClient).
    static constexpr TAlign alNone = TAlign::alNone, alTop = TAlign::alTop, alBottom = TAlign::alBottom,
                            alLeft = TAlign::alLeft, alRight = TAlign::alRight, alClient = TAlign::alClient;
    // The cursors by name for Qt (a .ui file's <enum>crHandPoint</enum>, uic's
    // TOmbrel::crHandPoint); any other number is a cursor too, as Cursor takes any.
    enum CursorValue : int {
        crDefault = vcl::crDefault, crNone = vcl::crNone, crArrow = vcl::crArrow, crCross = vcl::crCross,
        crIBeam = vcl::crIBeam, crSizeNESW = vcl::crSizeNESW, crSizeNS = vcl::crSizeNS, crSizeNWSE = vcl::crSizeNWSE,
        crSizeWE = vcl::crSizeWE, crUpArrow = vcl::crUpArrow, crHourGlass = vcl::crHourGlass, crNo = vcl::crNo,
        crHandPoint = vcl::crHandPoint, crSizeAll = vcl::crSizeAll
    };
    Q_ENUM(CursorValue)
    // A font's styles as a Qt set (<set>fsBold|fsItalic</set>), for the classes that publish
    // Font.Style; the bits are those of TFontStyles.
    enum Font_StyleFlag { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(Font_StyleSet, Font_StyleFlag)
    Q_FLAG(Font_StyleSet)

    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }
    const TClassInfo* ClassType() const override;
    // The component's destroying delete again, for the control's own address (QWidget comes
    // first in the object, so this is the address that was allocated).
    void operator delete(TControl* control, std::destroying_delete_t);

    // Bounds in the parent's client coordinates. Any value is kept, negative ones included;
    // Qt is given the same rectangle with negative sizes shown as empty.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Changes the bounds when any value differs, then sends WM_SIZE when the size changed.
    // Geometry that Qt gives the widget (a QLayout, the user resizing a window) is taken over
    // without SetBounds when Qt reports it (at once for a shown widget, when it is shown for a
    // hidden one) and sends WM_SIZE in the same way.
    virtual void SetBounds(int left, int top, int width, int height);
    // Right and Bottom stop at the ends of int where the sum would pass them.
    TRect BoundsRect() const;
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return FWidth; }
    int ClientHeight() const { return FHeight; }

    // The control's container. Moving to another parent tells the old parent (CM_CONTROLCHANGE,
    // removal) before the new one (insertion). Throws EComponentError for a parent that is the
    // control itself or lies inside it. Qt code that re-parents the widget (QWidget::setParent,
    // a layout, a designer) is followed the same way: into a layer container the control joins
    // it, into any other widget it leaves its layer parent. Likewise Qt-side geometry of a
    // control inside a layer container goes through SetBounds, so its container's layout gate
    // holds; what SetBounds refuses is put back on the screen.
    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* parent);

    // Visible is the control's own flag; on screen it shows only inside a shown parent.
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Gives Qt now whatever bounds and visibility of any control are owed to it (see
    // TQtDeferral): for code that reads Qt's side of widgets while a layout runs.
    static void SettleOwedQt();
    // Whether a TQtDeferral lives now.
    static bool QtDeferred();
    // Whether all that is owed to Qt is the geometry of some of `controls` (no visibility, no
    // other control), and no settling runs: a caller that settles now knows what Qt will do.
    static bool OwesQtOnlyPlacesOf(const std::vector<TControl*>& controls);

    // Moves the control to the end (front) or start (back) of its parent's child order.
    void BringToFront();
    void SendToBack();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // An aligned control is placed by its parent when it is parented, shown or hidden, when
    // its Align changes and whenever the parent's size changes; bounds that code gives it in
    // between hold until then.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    // Default [akLeft, akTop]. With akRight (or akBottom) the distance to the parent's right
    // (bottom) edge is kept when the parent is resized; with both of a pair the control
    // stretches. Aligned controls ignore anchors.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Changing the font clears ParentFont; while ParentFont is set the font is a copy of the
    // parent's, taken when the control is parented and whenever the parent's font changes.
    TFont* Font() { return &FFont; }
    const TFont* Font() const { return &FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }

    // Fired by the layer when a left press on the control is released over it.
    TNotifyEvent OnClick;

    // The hint is shown as a tooltip while ShowHint is in effect. While ParentShowHint is set
    // (the default) ShowHint follows the parent's; setting ShowHint clears ParentShowHint.
    const std::string& Hint() const { return FExtra ? FExtra->Hint : NoText(); }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // The menu that a right click (press and release) on the control pops up; without one the
    // nearest parent's menu is used. Held weakly: a destroyed menu reads back as nullptr.
    TPopupMenu* PopupMenu() const { return FExtra ? FExtra->PopupMenu.Get() : nullptr; }
    void SetPopupMenu(TPopupMenu* menu);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    int HelpContext() const { return FExtra ? FExtra->HelpContext : 0; }
    void SetHelpContext(int context);
    const TSizeConstraints& Constraints() const { return FExtra ? FExtra->Constraints : NoConstraints; }
    // New constraints apply to the current size at once.
    void SetConstraints(const TSizeConstraints& constraints);

    // Marks the control for a paint cycle; the window system runs it later.
    virtual void Invalidate() {}
    // Runs a pending paint cycle now.
    virtual void Update() {}
    // Runs the paint cycle now, whether or not one was pending.
    virtual void Repaint() {}
    // What a change of size from oldWidth × oldHeight leaves to paint: the whole control,
    // unless the control knows that its other pixels stay as they are.
    virtual void InvalidateResized(int oldWidth, int oldHeight) {
        (void)oldWidth;
        (void)oldHeight;
        Invalidate();
    }

    // Sends a message to the control at once and returns its result.
    intptr_t Perform(uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
    // Dispatches one message by number; subclasses handle their own numbers and pass the rest on.
    virtual void WndProc(TMessage& message);

    // The designer hook of the form this control lies in, if any.
    IDesignerHook* FindDesigner() const;
    // This control's own designer hook; forms have one while they are designed.
    virtual IDesignerHook* DesignerHook() const { return nullptr; }

protected:
    // Rows at the control's bottom that Qt is not given, because a sibling above it covers them
    // (a sliding group reaching a pixel into the next one): a widget that Qt sees overlapped is
    // painted anew with its children whenever it moves, instead of having its pixels moved.
    // The bounds, the surface and what shows stay as they are. `apply`: give Qt the geometry
    // now when it differs; otherwise the next change of bounds does.
    void SetQtBottomCut(int rows, bool apply = true);
    // Whether a paint cycle of the whole control is owed and asked of Qt, so that Qt paints
    // everything inside it again, children included, at its next paint.
    virtual bool WholePaintOwed() const { return false; }

    // For the constructors that take a Qt parent (uic's code, Qt's style): the control joins
    // `parent` when it is a layer container and only takes it as Qt parent otherwise, and from
    // now on its Name follows objectName (uic names a control after making it).
    void TakeQtParent(QWidget* parent);

private:
    int get_Tag() const { return static_cast<int>(Tag()); }
    void set_Tag(int tag) { SetTag(tag); }
    void reset_Tag() { SetTag(0); }
    QString get_Hint() const { return QString::fromStdString(Hint()); }
    void set_Hint(const QString& hint) { SetHint(hint.toStdString()); }
    void reset_HelpContext() { SetHelpContext(0); }
    CursorValue get_Cursor() const { return static_cast<CursorValue>(Cursor()); }
    void set_Cursor(CursorValue cursor) { SetCursor(cursor); }
    void reset_Cursor() { SetCursor(vcl::crDefault); }

protected:

    // Dynamic mouse handlers; the layer calls them for presses, moves and releases of all
    // three buttons.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();

    void BeforeDestruction() override;
    void SetNameValue(const std::string& name) override;
    virtual void FontChanged();
    virtual void ParentFontChanged();

    // Qt's events become the layer's messages.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Whether the pointer is over the control as the layer's enter and leave messages tell.
    bool MouseInside() const { return FMouseInside; }
    // Whether the control is handling a pointer move that Qt delivered to it (its messages
    // and handlers running); PointerMoveHandled follows once they are done, the control alive.
    bool HandlingPointerMove() const { return FHandlingPointerMove; }
    virtual void PointerMoveHandled() {}
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    QSize sizeHint() const override;

private:
    friend class TWinControl;
    friend class TQtDeferral;
    friend class TBandScroll;

    // `repainted`: the widget's old and new places are painted again anyway (see SettleOwedQt).
    void ApplyGeometry(bool repainted = false);
    // Asks the processor for the memory that freeing this control reads first, so that a
    // container freeing many children need not wait for each one's memory in turn: `depth` 0
    // fetches the object itself, 1 also what the widget's private data points to (the object
    // should have been fetched a step earlier).
    void PrefetchForTeardown(int depth) const;
    // ApplyGeometry, or owe it while a TQtDeferral lives (a child widget only).
    void PlaceInQt();
    // ApplyVisibility, or owe it while a TQtDeferral lives (a child widget only).
    void ShowInQt();
    bool OweQt();
    void ForgetOwedQt();
    // The bounds as Qt is given them: sizes within what a widget may have (a window within
    // 8192 x 8192), positions within a range where Qt's sums of them cannot overflow.
    QRect QtGeometry() const;
    void ApplyVisibility();
    void AdoptQtGeometry();
    void AdoptQtParent();
    void DispatchMouse(TMessage& message);
    void HandleMouseButton(TMessage& message, TMouseButton button, bool down);
    void SendSize();
    void ApplyHint();
    void ParentShowHintChanged();
    void PopupContextMenu(int x, int y);

protected:
    bool FTopLevel = false;  // a form: shown as a window of its own
    bool FVisible = true;

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TColor FColor = clBtnFace;
    TFont FFont;
    bool FParentFont = true;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents};
    bool FApplyingGeometry = false;
    bool FQtGeometryOwed = false;    // SetBounds changed what Qt is to be given; not given yet
    bool FQtVisibilityOwed = false;  // likewise for SetVisible
    bool FQtListed = false;          // has an entry among what is owed or being settled
    int FQtBottomCut = 0;
    bool FMirroringParent = false;  // the layer itself is giving the widget its Qt parent
    bool FTakingParentFont = false;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    // What most controls never set, made on the first setting: the object stays small.
    struct TExtra {
        std::string Hint;
        TGuard<TPopupMenu> PopupMenu;
        int HelpContext = 0;
        TSizeConstraints Constraints;
    };
    std::unique_ptr<TExtra> FExtra;
    TExtra& Extra();
    static const std::string& NoText();
    static constexpr TSizeConstraints NoConstraints{};
    bool FClickPending = false;   // a left press on this control has not been released yet
    bool FMouseInside = false;    // CM_MOUSELEAVE is owed when the pointer goes away
    bool FHandlingPointerMove = false;
};

class TWinControl : public TControl {
    Q_OBJECT

public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // The child at that position in child order, or nullptr outside 0..ControlCount-1.
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;

    void WndProc(TMessage& message) override;

    // Places aligned children (top, bottom, left, right, then client) and applies anchors.
    // Held while the container is loading; Loaded places them once.
    void Realign();
    void Loaded() override;

protected:
    void FontChanged() override;

    // Counts changes of the children's bounds, visibility and constraints, so that a container
    // can tell that a layout it made still stands without walking its children.
    uint64_t ChildChanges() const { return FChildChanges; }
    // Moves `child` to the end of the child order at once, and in Qt's stacking when the
    // stacking is next settled: by any change of a child's bounds or visibility that is not
    // held, BringToFront, SendToBack, or the event loop. Qt restacks a widget with
    // a walk over all its siblings, so a container that raises the same children after each
    // join would pay for every child again; the caller vouches that until then no child shown
    // above the raised one in Qt's order overlaps it.
    void BringToFrontLater(TControl* child);
    // While held, children's bounds and visibility change without settling the stacking.
    void HoldStacking(bool hold) { FStackingHeld = hold; }
    void SettleStacking();
    // The restacks Qt still owes, in order: a raise, or a child that joined after one (a
    // join lands on top in Qt at once, so it is raised again when the owed raises run).
    struct TOwedStacking {
        TControl* control;
        bool raise;
        bool operator==(const TOwedStacking&) const = default;
    };
    const std::vector<TOwedStacking>& OwedStacking() const { return FStackingOwed; }
    // A destroyed container frees its children last first; one that holds many children of
    // which no one depends on another's order of going frees them in child order, which is the
    // order in which Qt finds each among its siblings at once (last first costs a walk over
    // all the siblings per child).
    void SetFreesChildrenInOrder(bool value) { FFreesInOrder = value; }

private:
    friend class TControl;

    // A child's bounds, visibility or constraints are about to change.
    void ChildChanging() {
        ++FChildChanges;
        if (!FStackingOwed.empty() && !FStackingHeld) SettleStacking();
    }
    void ForgetOwedStacking(const TControl* child);

    // `mirror`: give the widget its Qt parent too; false when Qt moved it already.
    void InsertControl(TControl* control, bool mirror = true);
    void RemoveControl(TControl* control, bool mirror = true);
    void ApplyAnchors(int oldWidth, int oldHeight);

    // Whether `control` is still a child, for loops over a copy of the children that run code
    // which may change them: a look-up only when children joined or left since `since`.
    bool StillContains(const TControl* control, uint64_t since) const {
        return FMembershipChanges == since || ContainsControl(control);
    }

    std::vector<TControl*> FControls;
    uint64_t FMembershipChanges = 0;  // counts children joining and leaving
    uint64_t FChildChanges = 0;
    std::vector<TOwedStacking> FStackingOwed;
    bool FStackingHeld = false;
    bool FSettlePosted = false;
    bool FFreesInOrder = false;
    bool FAligning = false;
    int FAnchorWidth = 0, FAnchorHeight = 0;  // the size the anchored children were placed for
};

}  // namespace vcl

#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/widgets/Cursors.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "ombrel/platform/core/Saturate.h"
#include "ombrel/platform/widgets/Menus.h"

namespace vcl {

namespace {

TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
    if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton) shift.Include(ssLeft);
    if (buttons & Qt::RightButton) shift.Include(ssRight);
    if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
    return shift;
}

bool ButtonMessage(Qt::MouseButton button, bool down, uint32_t& msg) {
    switch (button) {
        case Qt::LeftButton: msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; return true;
        case Qt::RightButton: msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; return true;
        case Qt::MiddleButton: msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; return true;
        default: return false;
    }
}

TMessage MouseMessage(uint32_t msg, QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {msg, static_cast<intptr_t>(ShiftFromQt(event->modifiers(), event->buttons()).Bits()),
            PackPoint(p.x(), p.y()), 0};
}

// Qt adds positions of nested widgets and sizes in int: with positions within QtMaxPosition and
// sizes within QWIDGETSIZE_MAX even the deepest nesting a form file may hold (64 levels) stays
// far from int's ends.
constexpr int QtMaxPosition = 1 << 23;

// A window gets a backing store of its whole size: none larger than the largest screens.
constexpr int QtMaxWindowSide = 8192;

int QtPosition(int value) { return std::clamp(value, -QtMaxPosition, QtMaxPosition); }
int QtSize(int value, bool window) { return std::clamp(value, 0, window ? QtMaxWindowSide : QWIDGETSIZE_MAX); }

// A control is listed once; looked for from the back, where the newest children and those
// that leave first during a teardown or a failed read stand.
void EraseFrom(std::vector<TControl*>& list, TControl* item) {
    const auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

// ---- TControl --------------------------------------------------------------------------

namespace {

// A widget made without a parent is a window, and Qt gives a window a block of window data
// (some 350 bytes) as it is made, which the widget keeps after it becomes a child. Controls are
// made inside this hidden widget instead and leave it at once, parentless as before but without
// that block; only those that show as windows (forms) get it, when they do. It lives while
// controls do, so that an application without controls has no widget of the layer's.
struct TNursery {
    QWidget* Widget = nullptr;
    QPointer<QCoreApplication> Application;
    int Controls = 0;
};

TNursery& Nursery() {
    static TNursery nursery;
    return nursery;
}

QWidget* NurseryWidget() {
    TNursery& n = Nursery();
    if (n.Widget && n.Application != QCoreApplication::instance()) {
        // Made under an application that has gone: kept, not freed, as its other widgets are.
        static auto* earlier = new std::vector<QWidget*>;
        earlier->push_back(n.Widget);
        n.Widget = nullptr;
    }
    if (!n.Widget) {
        n.Widget = new QWidget;
        n.Application = QCoreApplication::instance();
    }
    return n.Widget;
}

void ControlGone() {
    TNursery& n = Nursery();
    // Once its application has gone the widget is kept, as that application's other widgets are.
    if (--n.Controls > 0 || !n.Widget || !n.Application || n.Application != QCoreApplication::instance()) return;
    delete n.Widget;
    n.Widget = nullptr;
}

}  // namespace

TControl::TControl(TComponent* owner) : QWidget(NurseryWidget()), TComponent(owner) {
    ++Nursery().Controls;
    FMirroringParent = true;
    QWidget::setParent(nullptr);
    FMirroringParent = false;
    resize(640, 480);  // the size Qt gives a widget made without a parent
    setAttribute(Qt::WA_Resized, false);
    setMouseTracking(true);  // moves without a pressed button reach MouseMove
    setAttribute(Qt::WA_NoSystemBackground);
    FFont = ApplicationFont(FFont.Color());
    FFont.OnChange = {[](void* control) { static_cast<TControl*>(control)->FontChanged(); }, this};
}

void TControl::operator delete(TControl* control, std::destroying_delete_t) {
    Destroy(control, dynamic_cast<void*>(control));
}

TControl::~TControl() {
    // A control destroyed without delete (on the stack) still leaves its parent and is
    // announced, if only as a TControl.
    if (!FDestructionStarted) TControl::BeforeDestruction();
    ForgetOwedQt();
    ControlGone();
}

void TControl::BeforeDestruction() {
    if (FDestructionStarted) return;
    // Mark first so that children and listeners see a control being destroyed; then leave
    // the parent while the object is still whole, so the parent can still tell what it was.
    FComponentState.Include(csDestroying);
    if (FParent) FParent->RemoveControl(this);
    TComponent::BeforeDestruction();
}

void TControl::SetNameValue(const std::string& name) {
    TComponent::SetNameValue(name);
    // Names are ASCII by the name rule, so read as Latin-1 they are the same characters, and
    // Qt builds the one string it keeps straight from them.
    setObjectName(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())));
}

int TSizeConstraints::ClampWidth(int width) const {
    if (MaxWidth > 0 && width > MaxWidth) width = MaxWidth;
    if (MinWidth > 0 && width < MinWidth) width = MinWidth;
    return width;
}

int TSizeConstraints::ClampHeight(int height) const {
    if (MaxHeight > 0 && height > MaxHeight) height = MaxHeight;
    if (MinHeight > 0 && height < MinHeight) height = MinHeight;
    return height;
}

TControl::TExtra& TControl::Extra() {
    if (!FExtra) FExtra = std::make_unique<TExtra>();
    return *FExtra;
}

const std::string& TControl::NoText() {
    static const std::string empty;
    return empty;
}

void TControl::SetHelpContext(int context) {
    if (context || FExtra) Extra().HelpContext = context;
}

void TControl::SetConstraints(const TSizeConstraints& constraints) {
    if (FParent) FParent->ChildChanging();
    const TSizeConstraints none{};
    if (FExtra || constraints.MinWidth != none.MinWidth || constraints.MinHeight != none.MinHeight ||
        constraints.MaxWidth != none.MaxWidth || constraints.MaxHeight != none.MaxHeight)
        Extra().Constraints = constraints;
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetHint(const std::string& hint) {
    if (hint == Hint()) return;
    Extra().Hint = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool value) {
    FParentShowHint = false;
    if (value == FShowHint) return;
    FShowHint = value;
    ApplyHint();
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (value) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (!FParentShowHint || !FParent) return;
    if (FShowHint != FParent->FShowHint) {
        FShowHint = FParent->FShowHint;
        ApplyHint();
    }
}

void TControl::ApplyHint() {
    setToolTip(FShowHint ? QString::fromStdString(Hint()) : QString());
    if (auto* container = dynamic_cast<TWinControl*>(this)) {
        const std::vector<TControl*> children = container->FControls;
        const uint64_t changes = container->FMembershipChanges;
        for (TControl* child : children)
            if (container->StillContains(child, changes)) child->ParentShowHintChanged();
    }
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu || FExtra) Extra().PopupMenu = TGuard<TPopupMenu>(menu);
}

void TControl::PopupContextMenu(int x, int y) {
    for (TControl* c = this; c; c = c->FParent) {
        if (TPopupMenu* menu = c->PopupMenu()) {
            const QPoint global = mapToGlobal(QPoint(x, y));
            menu->Popup(global.x(), global.y());
            return;
        }
    }
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == FCursor) return;
    FCursor = cursor;
    if (const auto shape = QtCursorShape(cursor)) setCursor(*shape);
    else unsetCursor();
}

namespace {

// SetBounds calls running, nested ones included: only the outermost is code's own request.
int BoundsDepth = 0;

// ---- what the layer owes Qt (TQtDeferral) ----

int DeferralDepth = 0;

struct TOwedQt {
    TControl* control;  // nullptr once destroyed while its entry was being settled
    QRect from;         // Qt's geometry of the widget when its bounds were first owed
};

std::vector<TOwedQt> OwedQt;
// The entries being given to Qt right now; a handler run by one settling may start another.
std::vector<std::vector<TOwedQt>*> SettlingQt;

TOwedQt* FindOwedQt(const TControl* control) {
    for (auto it = OwedQt.rbegin(); it != OwedQt.rend(); ++it)
        if (it->control == control) return &*it;
    for (std::vector<TOwedQt>* list : SettlingQt)
        for (TOwedQt& owed : *list)
            if (owed.control == control) return &owed;
    return nullptr;
}

// A layout that starts a nested event loop (a modal dialog from a handler) shows the screen as
// the layer has it: the loop settles what is owed before it waits.
void SettleBeforeWaiting() {
    static QPointer<QAbstractEventDispatcher> hooked;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == hooked) return;
    hooked = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { TControl::SettleOwedQt(); });
}

}  // namespace

TQtDeferral::TQtDeferral() { ++DeferralDepth; }

TQtDeferral::~TQtDeferral() {
    if (--DeferralDepth == 0 && !OwedQt.empty()) TControl::SettleOwedQt();
}

bool TControl::OweQt() {
    // Windows (forms) and parentless widgets are given theirs at once: no sibling shares
    // their pixels, and a form's position is read back by the window system.
    // A layer child is a child widget of its container; only its first owing reads Qt's side.
    if (DeferralDepth == 0 || !FParent || FTopLevel) return false;
    if (FQtListed) return true;
    if (isWindow()) return false;
    FQtListed = true;
    OwedQt.push_back({this, geometry()});
    SettleBeforeWaiting();
    return true;
}

void TControl::PlaceInQt() {
    const bool listed = FQtListed;
    if (!OweQt()) {
        ApplyGeometry();
        return;
    }
    if (listed && !FQtGeometryOwed) {
        // Listed for its visibility only so far: Qt's geometry now is the one to compare with.
        if (TOwedQt* entry = FindOwedQt(this)) entry->from = geometry();
    }
    FQtGeometryOwed = true;
}

void TControl::ShowInQt() {
    if (OweQt()) FQtVisibilityOwed = true;
    else ApplyVisibility();
}

void TControl::ForgetOwedQt() {
    if (!FQtListed) return;
    FQtListed = FQtGeometryOwed = FQtVisibilityOwed = false;
    std::erase_if(OwedQt, [this](const TOwedQt& owed) { return owed.control == this; });
    for (std::vector<TOwedQt>* list : SettlingQt)
        for (TOwedQt& owed : *list)
            if (owed.control == this) owed.control = nullptr;
}

// Qt moves a widget's pixels only when no sibling above it overlaps where it goes; otherwise
// it paints the widget and its children anew. So the owed widgets of one parent are given
// their geometry from the side they move towards: those that rise or shrink from the top
// down, those that sink or grow from the bottom up, each into room the others have left.
// Parents come before their children, and a widget is hidden before it moves and shown after.
void TControl::SettleOwedQt() {
    // A child whose parent paints everything inside it again at Qt's next paint: whatever Qt
    // does with the child's pixels as it moves is painted over.
    const auto repaintedAnyway = [](const TControl* c) {
        const TControl* container = c->FParent;
        const QWidget* parent = c->parentWidget();
        return container && static_cast<const QWidget*>(container) == parent && parent->updatesEnabled() &&
               parent->isVisible() && container->WholePaintOwed();
    };
    while (!OwedQt.empty()) {
        std::vector<TOwedQt> list = std::move(OwedQt);
        OwedQt.clear();
        // What a layout put back as it was (a move and a move back, a hide and a show) is done.
        std::vector<size_t> order;
        order.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            TControl* c = list[i].control;
            const bool place = c->FQtGeometryOwed && (c->isWindow() || c->geometry() != c->QtGeometry());
            const bool show = c->FQtVisibilityOwed && c->isHidden() == c->FVisible;
            if (place || show) {
                c->FQtGeometryOwed = place;
                c->FQtVisibilityOwed = show;
                order.push_back(i);
            } else {
                c->FQtListed = c->FQtGeometryOwed = c->FQtVisibilityOwed = false;
            }
        }
        if (order.size() > 1) {
            struct TKey {
                int depth;
                size_t parent;  // the parent's first place in the list, for a stable order
                int side;       // 0: rises or shrinks, 1: sinks or grows
                int along;
            };
            std::vector<TKey> keys(list.size());
            struct TParent {
                size_t first;
                int depth;
            };
            std::unordered_map<const QWidget*, TParent> parents;
            // A layout lists one container's children after one another: the last parent is
            // asked first, and the map only for another.
            const QWidget* lastWidget = nullptr;
            TParent last{};
            for (size_t i : order) {
                const TControl* c = list[i].control;
                const QWidget* parentWidget = c->parentWidget();
                if (!lastWidget || parentWidget != lastWidget) {
                    auto [it, added] = parents.try_emplace(parentWidget, TParent{i, 0});
                    if (added)
                        for (const QWidget* w = parentWidget; w; w = w->parentWidget()) ++it->second.depth;
                    lastWidget = parentWidget;
                    last = it->second;
                }
                const QRect now = c->geometry(), owed = c->QtGeometry();
                const int side = owed.top() <= now.top() && owed.bottom() <= now.bottom() ? 0 : 1;
                keys[i] = {last.depth, last.first, side, side == 0 ? now.top() : -now.top()};
            }
            std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
                const TKey &x = keys[a], &y = keys[b];
                if (x.depth != y.depth) return x.depth < y.depth;
                if (x.parent != y.parent) return x.parent < y.parent;
                if (x.side != y.side) return x.side < y.side;
                return x.along < y.along;
            });
        }
        SettlingQt.push_back(&list);
        for (size_t i : order) {
            // Each step may run Qt's handlers, and through them code that destroys a control.
            if (!list[i].control) continue;
            TControl* c = list[i].control;
            const bool place = c->FQtGeometryOwed, show = c->FQtVisibilityOwed;
            c->FQtListed = c->FQtGeometryOwed = c->FQtVisibilityOwed = false;
            if (show && !c->FVisible && !c->isHidden()) c->ApplyVisibility();
            if (!list[i].control) continue;
            if (place && (c->isWindow() || c->geometry() != c->QtGeometry())) c->ApplyGeometry(repaintedAnyway(c));
            if (!list[i].control) continue;
            if (show && c->FVisible && c->isHidden()) c->ApplyVisibility();
        }
        SettlingQt.pop_back();
        // The next layout lists into the room this one had, rather than growing a list anew
        // (kept up to some thousand entries, a few tens of KiB).
        if (OwedQt.empty() && OwedQt.capacity() < list.capacity() && list.capacity() <= 1024) {
            list.clear();
            OwedQt.swap(list);
        }
    }
}

bool TControl::QtDeferred() { return DeferralDepth > 0; }

bool TControl::OwesQtOnlyPlacesOf(const std::vector<TControl*>& controls) {
    if (!SettlingQt.empty()) return false;
    for (const TOwedQt& owed : OwedQt) {
        const TControl* c = owed.control;
        if (!c || c->FQtVisibilityOwed || std::find(controls.begin(), controls.end(), c) == controls.end()) return false;
    }
    return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    TQtDeferral deferral;  // ends last: what the layout inside did reaches Qt as this returns
    ++BoundsDepth;
    struct TLeave {
        ~TLeave() { --BoundsDepth; }
    } leave;
    if (FExtra) {
        width = FExtra->Constraints.ClampWidth(width);
        height = FExtra->Constraints.ClampHeight(height);
    }
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    if (FParent) FParent->ChildChanging();
    const bool sized = width != FWidth || height != FHeight;
    const int oldWidth = FWidth, oldHeight = FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    PlaceInQt();
    if (sized) {
        SendSize();
        InvalidateResized(oldWidth, oldHeight);
    }
    // An aligned control whose bounds code sets docks again at once, keeping what its alignment
    // leaves to it (an alLeft control its width). Placing done by a container's own layout
    // (nested inside another SetBounds, or the container aligning) does not come back here.
    if (BoundsDepth == 1 && FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
}

void TControl::SendSize() {
    TMessage message = MakeSizeMessage(FWidth, FHeight);
    WndProc(message);
}

TRect TControl::BoundsRect() const {
    return {FLeft, FTop, Saturate(int64_t{FLeft} + FWidth), Saturate(int64_t{FTop} + FHeight)};
}

QRect TControl::QtGeometry() const {
    const int height = FQtBottomCut > 0 ? std::max(FHeight, 0) - std::min(std::max(FHeight, 0), FQtBottomCut) : FHeight;
    return QRect(QtPosition(FLeft), QtPosition(FTop), QtSize(FWidth, FTopLevel), QtSize(height, FTopLevel));
}

void TControl::SetQtBottomCut(int rows, bool apply) {
    FQtBottomCut = std::max(rows, 0);
    if (apply && (FQtGeometryOwed || geometry() != QtGeometry())) PlaceInQt();
}

void TControl::ApplyGeometry(bool repainted) {
    FQtGeometryOwed = false;
    FApplyingGeometry = true;
    const QRect given = QtGeometry();
    if (isWindow()) {
        // A window's Left and Top are its outer frame's, so that the title bar stays on screen.
        move(given.topLeft());
        resize(given.size());
    } else if (repainted && given.size() == size() && testAttribute(Qt::WA_OpaquePaintEvent) &&
               geometry().intersects(parentWidget()->rect()) && given.intersects(parentWidget()->rect())) {
        // Qt moves an opaque widget by scrolling its pixels in the backing store; where its
        // parent is painted again anyway, that scroll is work the paint overwrites, and Qt
        // only marks the places for the paint when it takes the widget for one that is not opaque.
        // (A widget whose old or new place lies outside its parent has nothing to scroll.)
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        TGuard<TControl> self(this);  // the move event's handlers may destroy it
        setGeometry(given);
        if (!self) return;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    } else {
        setGeometry(given);
    }
    FApplyingGeometry = false;
}

// The window system moved or resized us (a Qt layout, a dock, the user dragging a window
// edge): adopt its geometry and tell the control, as a window manager's resize would.
void TControl::AdoptQtGeometry() {
    if (FApplyingGeometry) return;
    // Compared with what the layer gave Qt: bounds beyond Qt's range are the layer's own and
    // stay as they are while Qt shows them clamped. A window's position is its outer frame's.
    const QRect g = isWindow() ? QRect(pos(), size()) : geometry();
    const QRect given = QtGeometry();
    const bool moved = g.topLeft() != given.topLeft();
    const bool sized = g.size() != given.size();
    if (!moved && !sized) return;
    if (FQtGeometryOwed) {
        // Qt telling of the geometry it had before the owed bounds (a pending move as it shows
        // the widget): the owed bounds follow. Anything else is Qt code placing the widget.
        const TOwedQt* owed = FindOwedQt(this);
        if (owed && owed->from == g) return;
        FQtGeometryOwed = false;
    }
    if (FParent) {
        // Inside a layer container Qt code (a designer dragging a widget) asks like any other
        // caller: SetBounds decides (a group's or a button's layout gate), and what it refuses
        // is put back on the screen.
        TGuard<TControl> self(this);
        SetBounds(g.x(), g.y(), g.width(), g.height());
        if (!self) return;
        if (geometry() != QtGeometry()) ApplyGeometry();
        return;
    }
    FLeft = g.x();
    FTop = g.y();
    if (sized) {
        FWidth = g.width();
        FHeight = g.height();
        SendSize();
        Invalidate();
    }
}

void TControl::resizeEvent(QResizeEvent*) { AdoptQtGeometry(); }
void TControl::moveEvent(QMoveEvent*) { AdoptQtGeometry(); }

void TControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange && !FMirroringParent && !Destroying()) AdoptQtParent();
    QWidget::changeEvent(event);
}

// Qt code gave the widget another parent (QWidget::setParent, a QLayout, a designer's move).
// The layer follows: a layer container takes the control as its child, with the usual
// notifications; any other widget leaves it without a layer parent, shown there as Visible says.
void TControl::AdoptQtParent() {
    auto* target = dynamic_cast<TWinControl*>(parentWidget());
    if (target && (target == this || target->Destroying())) target = nullptr;
    for (TWinControl* p = target; p; p = p->FParent)
        if (p == this) target = nullptr;  // Qt allows no cycle; the layer keeps none either
    if (target != FParent) {
        TGuard<TControl> self(this);
        TGuard<TWinControl> guardTarget(target);
        if (FParent) FParent->RemoveControl(this, false);
        if (!self) return;
        if (target && guardTarget && parentWidget() == target) {
            target->InsertControl(this, false);
            return;
        }
    }
    if (!FParent && parentWidget()) ApplyVisibility();
}

QSize TControl::sizeHint() const { return QtGeometry().size(); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    for (TWinControl* p = parent; p; p = p->FParent)
        if (p == this) throw EComponentError("A control cannot have itself or its child as parent");
    if (FParent) {
        // The old parent's handlers of the removal may destroy either control.
        TGuard<TControl> self(this);
        TGuard<TWinControl> target(parent);
        FParent->RemoveControl(this);
        if (!self || !target) return;
    }
    if (parent) parent->InsertControl(this);
}

void TControl::ApplyVisibility() {
    FQtVisibilityOwed = false;
    // A control without a parent widget would be a top-level window: only forms show as one.
    if (parentWidget() || FTopLevel || !FVisible) QWidget::setVisible(FVisible);
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    if (FParent) FParent->ChildChanging();
    FVisible = visible;
    ShowInQt();
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::BringToFront() {
    if (FParent) {
        FParent->SettleStacking();
        EraseFrom(FParent->FControls, this);
        FParent->FControls.push_back(this);
    }
    raise();
}

void TControl::SendToBack() {
    if (FParent) {
        FParent->SettleStacking();
        EraseFrom(FParent->FControls, this);
        FParent->FControls.insert(FParent->FControls.begin(), this);
    }
    lower();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    QWidget::setEnabled(enabled);
    Invalidate();
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors anchors) { FAnchors = anchors; }

void TControl::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Invalidate();
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont) return;
    FTakingParentFont = true;
    // Without a parent the platform's font stands in for the parent's, as for a window.
    if (FParent) FFont.Assign(*FParent->Font());
    else FFont.Assign(ApplicationFont(FFont.Color()));
    FTakingParentFont = false;
}

void TControl::FontChanged() {
    if (!FTakingParentFont) FParentFont = false;
    Invalidate();
}

intptr_t TControl::Perform(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    TMessage message{msg, wparam, lparam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN: HandleMouseButton(message, mbLeft, true); break;
        case WM_RBUTTONDOWN: HandleMouseButton(message, mbRight, true); break;
        case WM_MBUTTONDOWN: HandleMouseButton(message, mbMiddle, true); break;
        case WM_LBUTTONUP: HandleMouseButton(message, mbLeft, false); break;
        case WM_RBUTTONUP: HandleMouseButton(message, mbRight, false); break;
        case WM_MBUTTONUP: HandleMouseButton(message, mbMiddle, false); break;
        case WM_MOUSEMOVE: {
            const TWMMouse mouse{message};
            MouseMove(TShiftState::FromBits(mouse.Keys()), mouse.X(), mouse.Y());
            break;
        }
        default: break;  // everything else is unhandled at this level; Result stays 0
    }
}

void TControl::HandleMouseButton(TMessage& message, TMouseButton button, bool down) {
    const TWMMouse mouse{message};
    const TShiftState shift = TShiftState::FromBits(mouse.Keys());
    const int x = mouse.X(), y = mouse.Y();
    if (down) {
        if (button == mbLeft) FClickPending = true;
        MouseDown(button, shift, x, y);
        return;
    }
    // The click belongs to the layer's own release handling: a MouseUp override that does
    // not call the inherited one neither feeds nor blocks it.
    const bool click = button == mbLeft && FClickPending && x >= 0 && y >= 0 && x < FWidth && y < FHeight;
    if (button == mbLeft) FClickPending = false;
    TGuard<TControl> self(this);
    MouseUp(button, shift, x, y);
    if (self && click && FControlStyle.Contains(csClickEvents)) Click();
    if (self && button == mbRight) PopupContextMenu(x, y);
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMove(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton, TShiftState, int, int) {}

void TControl::Click() {
    if (OnClick) {
        // Copy first: the handler may reassign or destroy the event it runs from.
        const TNotifyEvent handler = OnClick;
        handler(this);
    }
}

IDesignerHook* TControl::FindDesigner() const {
    const TControl* root = this;
    while (root->FParent) root = root->FParent;
    return root->DesignerHook();
}

void TControl::DispatchMouse(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) {
        const TWMMouse mouse{message};
        const bool ownsMouse = Perform(CM_DESIGNHITTEST, message.WParam, PackPoint(mouse.X(), mouse.Y())) != 0;
        if (!ownsMouse) {
            if (IDesignerHook* designer = FindDesigner()) {
                if (designer->IsDesignMsg(this, message)) return;
            }
        }
    }
    WndProc(message);
}

void TControl::mousePressEvent(QMouseEvent* event) {
    uint32_t msg;
    if (!ButtonMessage(event->button(), true, msg)) return;
    TMessage message = MouseMessage(msg, event);
    DispatchMouse(message);
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The class library reports a double click's second press as a press.
    mousePressEvent(event);
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    uint32_t msg;
    if (!ButtonMessage(event->button(), false, msg)) return;
    TMessage message = MouseMessage(msg, event);
    DispatchMouse(message);
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < FWidth && p.y() < FHeight;
    TGuard<TControl> self(this);
    // A move handled inside another (a handler running the event loop) leaves the end to the outer one.
    const bool outermost = !FHandlingPointerMove;
    FHandlingPointerMove = true;
    // While a button is held Qt keeps sending us the moves (the implicit grab) but holds the
    // leave back until the release; the class library reports it when the pointer goes.
    if (!inside && FMouseInside && event->buttons() != Qt::NoButton) {
        FMouseInside = false;
        Perform(CM_MOUSELEAVE);
        if (!self) return;
    } else if (inside && !FMouseInside) {
        FMouseInside = true;
        Perform(CM_MOUSEENTER);
        if (!self) return;
    }
    TMessage message = MouseMessage(WM_MOUSEMOVE, event);
    DispatchMouse(message);
    if (!self || !outermost) return;
    FHandlingPointerMove = false;
    PointerMoveHandled();
}

void TControl::enterEvent(QEnterEvent*) {
    if (FMouseInside) return;
    FMouseInside = true;
    Perform(CM_MOUSEENTER);
}

void TControl::leaveEvent(QEvent*) {
    if (!FMouseInside) return;
    FMouseInside = false;
    Perform(CM_MOUSELEAVE);
}

// ---- TWinControl -----------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // One destroyed without delete is announced before its children go, as a deleted one is.
    if (!FDestructionStarted) TControl::BeforeDestruction();
    // Children go with their container: each is taken out of the lists first, so the
    // container, which is being destroyed, hears nothing of it.
    FStackingOwed.clear();
    if (FFreesInOrder) std::reverse(FControls.begin(), FControls.end());
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        FControls.pop_back();
        // Thousands of children outgrow the caches: the next ones are fetched while this one
        // goes, the next but one's object first, then what the next one's widget data holds.
        const size_t left = FControls.size();
        if (left >= 2) FControls[left - 2]->PrefetchForTeardown(0);
        if (left >= 1) FControls[left - 1]->PrefetchForTeardown(1);
        ++FMembershipChanges;
        child->FParent = nullptr;
        delete child;
    }
}

void TControl::PrefetchForTeardown(int depth) const {
    constexpr size_t line = 64;
    const char* object = reinterpret_cast<const char*>(this);
    if (depth == 0) {
        // A control of the layer's classes, and the header of what follows it, which freeing
        // the object reads too.
        for (size_t at = 0; at < 16 * line; at += line) __builtin_prefetch(object + at, 1);
        return;
    }
    // Qt's private data of a widget: its first lines are what its destructors read.
    const char* data = reinterpret_cast<const char*>(d_ptr.data());
    for (size_t at = 0; at < 8 * line; at += line) __builtin_prefetch(data + at, 1);
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) return nullptr;
    return FControls[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    return std::find(FControls.begin(), FControls.end(), control) != FControls.end();
}

void TWinControl::InsertControl(TControl* control, bool mirror) {
    FControls.push_back(control);
    ++FMembershipChanges;
    if (!FStackingOwed.empty()) FStackingOwed.push_back({control, false});
    control->FParent = this;
    if (mirror) {
        control->FMirroringParent = true;
        control->QWidget::setParent(this);
        control->FMirroringParent = false;
    }
    control->ApplyGeometry();
    control->ApplyVisibility();
    if (control->FParentFont) control->ParentFontChanged();
    if (control->FParentShowHint) control->ParentShowHintChanged();
    if (Destroying()) return;  // a container being destroyed hears nothing more of its children
    TGuard<TWinControl> self(this);
    // A handler that destroys or moves the child takes it out of the list; the child itself is
    // not guarded, which would give each of thousands of children a token to free.
    const uint64_t changes = FMembershipChanges;
    Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 1);
    if (self && StillContains(control, changes) && control->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control, bool mirror) {
    EraseFrom(FControls, control);
    ++FMembershipChanges;
    ForgetOwedStacking(control);
    control->FParent = nullptr;
    control->FMouseInside = false;
    control->FClickPending = false;
    if (mirror && !control->Destroying()) {
        control->FMirroringParent = true;
        control->QWidget::setParent(nullptr);
        control->FMirroringParent = false;
        control->ApplyVisibility();
    }
    if (Destroying()) return;
    // The siblings close the gap an aligned control leaves, deleted or moved elsewhere.
    const bool aligned = control->FAlign != alNone && control->FVisible;
    TGuard<TWinControl> self(this);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 0);
    if (self && aligned) Realign();
}

void TWinControl::BringToFrontLater(TControl* child) {
    if (child->FParent != this) return;
    EraseFrom(FControls, child);
    FControls.push_back(child);
    ForgetOwedStacking(child);  // this raise overtakes what was owed for the child
    FStackingOwed.push_back({child, true});
    if (!FSettlePosted) {
        FSettlePosted = true;
        // Before the next paint: an update request waits behind the posted calls.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FSettlePosted = false;
                SettleStacking();
            },
            Qt::QueuedConnection);
    }
}

void TWinControl::ForgetOwedStacking(const TControl* child) {
    if (FStackingOwed.empty()) return;
    std::erase_if(FStackingOwed, [child](const TOwedStacking& owed) { return owed.control == child; });
    // A join before any owed raise is where Qt put it already.
    const auto firstRaise = std::find_if(FStackingOwed.begin(), FStackingOwed.end(),
                                         [](const TOwedStacking& owed) { return owed.raise; });
    FStackingOwed.erase(FStackingOwed.begin(), firstRaise);
}

void TWinControl::SettleStacking() {
    if (FStackingOwed.empty()) return;
    const std::vector<TOwedStacking> owed = std::move(FStackingOwed);
    FStackingOwed.clear();
    const uint64_t changes = FMembershipChanges;
    for (const TOwedStacking& step : owed)
        if (StillContains(step.control, changes)) step.control->raise();
}

void TWinControl::WndProc(TMessage& message) {
    if (message.Msg == WM_SIZE) {
        const int oldWidth = FAnchorWidth, oldHeight = FAnchorHeight;
        FAnchorWidth = Width();
        FAnchorHeight = Height();
        ApplyAnchors(oldWidth, oldHeight);
        Realign();
        return;
    }
    TControl::WndProc(message);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    const std::vector<TControl*> children = FControls;
    const uint64_t changes = FMembershipChanges;
    for (TControl* child : children)
        if (StillContains(child, changes)) child->ParentFontChanged();
}

void TWinControl::ApplyAnchors(int oldWidth, int oldHeight) {
    const int64_t dw = int64_t{Width()} - oldWidth, dh = int64_t{Height()} - oldHeight;
    if (dw == 0 && dh == 0) return;
    // Most containers anchor nothing to their right or bottom: no copy of the children then.
    if (std::none_of(FControls.begin(), FControls.end(), [](const TControl* c) {
            return c->FAlign == alNone && (c->FAnchors.Contains(akRight) || c->FAnchors.Contains(akBottom));
        }))
        return;
    const std::vector<TControl*> children = FControls;
    const uint64_t changes = FMembershipChanges;
    for (TControl* c : children) {
        if (!StillContains(c, changes) || c->FAlign != alNone) continue;
        const TAnchors a = c->FAnchors;
        if (!a.Contains(akRight) && !a.Contains(akBottom)) continue;
        int64_t left = c->FLeft, top = c->FTop, width = c->FWidth, height = c->FHeight;
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft)) width += dw;
            else left += dw;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop)) height += dh;
            else top += dh;
        }
        c->SetBounds(Saturate(left), Saturate(top), Saturate(width), Saturate(height));
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    Realign();
}

void TWinControl::Realign() {
    if (FAligning || Loading()) return;
    // Only shown aligned children are placed: without any (thousands of childless controls
    // among them), nothing to walk five times and no guard to take.
    if (std::none_of(FControls.begin(), FControls.end(),
                     [](const TControl* c) { return c->FAlign != alNone && c->FVisible; }))
        return;
    FAligning = true;
    TGuard<TWinControl> self(this);
    TWideRect r{0, 0, Width(), Height()};
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign kind : order) {
        const std::vector<TControl*> children = FControls;
        const uint64_t changes = FMembershipChanges;
        for (TControl* c : children) {
            if (!self) return;
            if (!StillContains(c, changes) || c->FAlign != kind || !c->FVisible) continue;
            const int w = Saturate(r.Width()), h = Saturate(r.Height());
            const int left = Saturate(r.Left), top = Saturate(r.Top);
            switch (kind) {
                case alTop:
                    c->SetBounds(left, top, w, c->FHeight);
                    r.Top += c->FHeight;
                    break;
                case alBottom:
                    c->SetBounds(left, Saturate(r.Bottom - c->FHeight), w, c->FHeight);
                    r.Bottom -= c->FHeight;
                    break;
                case alLeft:
                    c->SetBounds(left, top, c->FWidth, h);
                    r.Left += c->FWidth;
                    break;
                case alRight:
                    c->SetBounds(Saturate(r.Right - c->FWidth), top, c->FWidth, h);
                    r.Right -= c->FWidth;
                    break;
                default:
                    c->SetBounds(left, top, w, h);
                    break;
            }
        }
    }
    FAligning = false;
}

}  // namespace vcl

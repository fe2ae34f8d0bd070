#include "ombrel/platform/widgets/BandScroll.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWindow>
#include <algorithm>

#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/WindowPixels.h"

namespace vcl {

namespace {

long long Bands = 0;
long long Moves = 0;

// Adds to `owed` (the container's coordinates) what the controls in `widget`'s tree still owe a
// paint, where it will show: `at` is the widget's new origin, `clip` what of it can show there.
// False for a widget that is not one of ours, whose pixels a scroll cannot be trusted to carry.
bool CollectOwed(const QWidget* widget, QPoint at, const QRect& clip, QRegion& owed) {
    if (!DrawnAsIs(widget) || !qobject_cast<const TControl*>(widget)) return false;
    if (const auto* custom = qobject_cast<const TCustomControl*>(widget)) {
        const QRect part = custom->OwedPixels();
        if (!part.isEmpty()) owed += part.translated(at) & clip;
    }
    for (const QObject* child : widget->children()) {
        if (!child->isWidgetType()) continue;
        const auto* inner = static_cast<const QWidget*>(child);
        if (inner->isWindow() || inner->isHidden()) continue;
        const QRect g = inner->geometry();
        const QRect shown = clip & g.translated(at);
        if (shown.isEmpty()) continue;
        if (!CollectOwed(inner, at + g.topLeft(), shown, owed)) return false;
    }
    return true;
}

// The window's plain backing store at ratio 1 holding `rect` (window coordinates) of `widget`'s
// pixels as they show: nothing over it at any level, nothing in between that draws elsewhere.
// Null otherwise. `at`: the widget's origin in the window.
QBackingStore* PlainStore(const QWidget* widget, const QRect& rect, QPoint& at) {
    QRect shown = rect;
    widget = ShownUpToWindow(widget, shown, at, false);
    if (!widget || widget->testAttribute(Qt::WA_TranslucentBackground)) return nullptr;
    QBackingStore* store = PlainWindowStore(widget);
    if (!store) return nullptr;
    const QPaintDevice* device = store->paintDevice();
    const auto* image = device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    if (!image || image->devicePixelRatio() != 1.0 || image->format() != QImage::Format_RGB32 ||
        !image->rect().contains(shown))
        return nullptr;
    return store;
}

// Asks Qt to paint `region` (in the coordinates `at` places `widget` in) of `widget` and of each
// shown widget inside it: Qt paints a widget's marked part less its opaque children, which it
// paints where they are marked themselves.
void MarkForPaint(QWidget* widget, QPoint at, const QRegion& region) {
    const QRect place(at, widget->size());
    if (!region.boundingRect().intersects(place)) return;
    const QRegion own = place.contains(region.boundingRect()) ? region : region & place;
    if (own.isEmpty()) return;
    widget->update(own.translated(-at));
    const QRect box = own.boundingRect();
    for (QObject* child : widget->children()) {
        if (!child->isWidgetType()) continue;
        auto* inner = static_cast<QWidget*>(child);
        if (inner->isWindow() || inner->isHidden() || !box.intersects(inner->geometry().translated(at))) continue;
        MarkForPaint(inner, at + inner->pos(), own);
    }
}

struct TPlace {
    TControl* control;
    QRect from, to;  // Qt's geometry now and the one owed
};

}  // namespace

TBandScroll::TBandScroll(TWinControl* container, std::vector<TControl*> members) : FContainer(container) {
    FMembers.reserve(members.size());
    for (TControl* member : members) FMembers.emplace_back(member);
    // Only a frame that nothing else defers, in a container on screen at ratio 1, can be a band.
    const QWidget* window = container ? container->window() : nullptr;
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    if (handle && !TControl::QtDeferred() && container->isVisible() && container->updatesEnabled() &&
        handle->isExposed() && handle->devicePixelRatio() == 1.0)
        FDeferral.emplace();
}

TBandScroll::~TBandScroll() { Settle(); }

long long TBandScroll::BandFrames() { return Bands; }
long long TBandScroll::QtFrames() { return Moves; }

bool TBandScroll::Settle() {
    if (FSettled) return false;
    FSettled = true;
    // Without the deferral every call of the frame has reached Qt already (or waits for an
    // outer one).
    if (!FDeferral) {
        ++Moves;
        return false;
    }
    const bool band = SettleAsBand();
    // Whatever the band did not take reaches Qt as the frame's calls would have given it.
    TControl::SettleOwedQt();
    FDeferral.reset();
    ++(band ? Bands : Moves);
    return band;
}

bool TBandScroll::SettleAsBand() {
    TWinControl* container = FContainer.Get();
    if (!container) return false;
    // Qt paints what is pending where its widgets are now, so that no pixel the band carries
    // is one that Qt still owes a paint (free when nothing is).
    if (QWidget* window = container->window()) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    container = FContainer.Get();
    if (!container || !container->isVisible() || !container->updatesEnabled() || !DrawnAsIs(container)) return false;
    std::vector<TControl*> members;
    members.reserve(FMembers.size());
    for (const TGuard<TControl>& member : FMembers)
        if (TControl* control = member.Get()) members.push_back(control);
    if (!TControl::OwesQtOnlyPlacesOf(members)) return false;

    // What changes: every member whose owed geometry differs from Qt's; those that move form
    // the band, moved by the same rows, keeping their column and width.
    std::vector<TPlace> changed, movers;
    for (TControl* member : members) {
        const QRect from = member->geometry(), to = member->QtGeometry();
        if (from == to) continue;
        if (member->parentWidget() != container || !member->isVisible() || !member->updatesEnabled() ||
            from.left() != to.left() || from.width() != to.width() || from.isEmpty() || to.isEmpty())
            return false;
        changed.push_back({member, from, to});
        if (from.top() != to.top()) movers.push_back({member, from, to});
    }
    if (movers.empty()) return false;
    const int dy = movers.front().to.top() - movers.front().from.top();
    std::sort(movers.begin(), movers.end(), [](const TPlace& a, const TPlace& b) { return a.from.top() < b.from.top(); });
    for (size_t i = 0; i < movers.size(); ++i) {
        const TPlace& m = movers[i];
        if (m.to.top() - m.from.top() != dy || m.from.left() != movers.front().from.left() ||
            m.from.width() != movers.front().from.width())
            return false;
        // One band: each starts where the one before ends, before the move and after it.
        if (i > 0 && (m.from.top() != movers[i - 1].from.bottom() + 1 || m.to.top() != movers[i - 1].to.bottom() + 1))
            return false;
    }
    const QRect inside = container->rect();
    const QRect before(movers.front().from.topLeft(), movers.back().from.bottomRight());
    const QRect after(movers.front().to.topLeft(), movers.back().to.bottomRight());
    // A mover keeps its top-left picture: what the band carries is each one's rows that stay.
    const QRect dest = before.translated(0, dy) & after & inside;
    if (dest.isEmpty()) return false;
    const QRect source = dest.translated(0, -dy);
    if (!inside.contains(source)) return false;

    // Nothing else of the container's shows where the band is taken from or put.
    const QRect reach = source | dest;
    for (const QObject* child : container->children()) {
        if (!child->isWidgetType()) continue;
        const auto* widget = static_cast<const QWidget*>(child);
        if (widget->isWindow() || !widget->isVisible()) continue;
        if (std::any_of(movers.begin(), movers.end(), [widget](const TPlace& m) { return m.control == widget; }))
            continue;
        const auto* control = dynamic_cast<const TControl*>(widget);
        const QRect to = control ? control->QtGeometry() : widget->geometry();
        if (widget->geometry().intersects(source) || to.intersects(dest)) return false;
    }
    QPoint origin;
    QBackingStore* store = PlainStore(container, reach, origin);
    if (!store) return false;

    // What Qt is to paint: every row the frame changes that the band does not bring, and all
    // that a control in the band still owes (it would otherwise carry stale pixels). One that
    // only resizes keeps its top-left picture: only the rows it gains or gives up change. All
    // lie in the band's column, so rows are enough.
    struct TRows {
        int top, bottom;  // inclusive
    };
    std::vector<TRows> rows;
    rows.reserve(changed.size() * 2 + 2);
    const auto add = [&](int top, int bottom) {
        top = std::max(top, inside.top());
        bottom = std::min(bottom, inside.bottom());
        // Less the band's rows.
        if (top < dest.top()) rows.push_back({top, std::min(bottom, dest.top() - 1)});
        if (bottom > dest.bottom()) rows.push_back({std::max(top, dest.bottom() + 1), bottom});
    };
    add(std::min(movers.front().from.top(), movers.front().to.top()),
        std::max(movers.back().from.bottom(), movers.back().to.bottom()));
    for (const TPlace& c : changed) {
        if (c.from.left() != dest.left() || c.from.width() != dest.width()) return false;
        if (c.from.top() == c.to.top())
            add(std::min(c.from.bottom(), c.to.bottom()) + 1, std::max(c.from.bottom(), c.to.bottom()));
    }
    std::sort(rows.begin(), rows.end(), [](const TRows& a, const TRows& b) { return a.top < b.top; });
    std::vector<QRect> bands;
    bands.reserve(rows.size());
    for (const TRows& r : rows) {
        if (r.top > r.bottom) continue;
        if (!bands.empty() && r.top <= bands.back().bottom() + 1)
            bands.back().setBottom(std::max(bands.back().bottom(), r.bottom));
        else
            bands.push_back(QRect(dest.left(), r.top, dest.width(), r.bottom - r.top + 1));
    }
    QRegion paint;
    if (!bands.empty()) paint.setRects(bands.data(), static_cast<int>(bands.size()));
    for (const TPlace& c : changed)
        if (!CollectOwed(c.control, c.to.topLeft(), c.to & inside, paint)) return false;

    // Qt takes the geometry without touching the backing store: with updates off it marks
    // nothing, and a child it takes for one that is not opaque it does not scroll either.
    std::vector<std::pair<TGuard<TControl>, bool>> held;
    held.reserve(changed.size());
    for (const TPlace& c : changed) {
        held.emplace_back(TGuard<TControl>(c.control), c.control->testAttribute(Qt::WA_OpaquePaintEvent));
        c.control->setAttribute(Qt::WA_OpaquePaintEvent, false);
        c.control->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    container->setAttribute(Qt::WA_UpdatesDisabled, true);
    TControl::SettleOwedQt();
    bool intact = true;
    for (auto& [guard, opaque] : held) {
        TControl* control = guard.Get();
        if (!control) {
            intact = false;
            continue;
        }
        control->setAttribute(Qt::WA_UpdatesDisabled, false);
        control->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }
    container = FContainer.Get();
    if (!container) return true;  // gone with its pixels; nothing is left to show
    container->setAttribute(Qt::WA_UpdatesDisabled, false);
    for (const TPlace& c : changed)
        if (intact && c.control->geometry() != c.to) intact = false;
    if (container->window()->backingStore() != store) intact = false;
    // Handlers of the moves may have changed anything: then the rows the frame touched are
    // painted as Qt has them now.
    if (!intact || !store->scroll(QRegion(source.translated(origin)), 0, dy)) {
        QRegion all;
        for (const TPlace& c : changed) all += c.from | c.to;
        MarkForPaint(container, QPoint(), all | paint);
        return false;
    }
    MarkForPaint(container, QPoint(), paint);
    if (QWindow* handle = container->window()->windowHandle()) store->flush(QRegion(dest.translated(origin)), handle);
    TApplication::NoteFrameDrawn();
    return true;
}

}  // namespace vcl

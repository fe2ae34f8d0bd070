#include "ombrel/platform/widgets/WindowPixels.h"

#include <QBackingStore>
#include <QWidget>
#include <QWindow>

namespace vcl {

bool DrawnAsIs(const QWidget* widget) {
    return !widget->internalWinId() && !widget->testAttribute(Qt::WA_PaintOnScreen) && !widget->graphicsEffect() &&
           widget->mask().isEmpty();
}

// A group's buttons are its children: this runs over all of those stacked above the first one,
// so the overlap is tested first, by hand, and most siblings cost a few comparisons.
bool ShownOver(const QObjectList& children, const QObject* below, const QRect& rect) {
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    for (auto it = children.cend(), first = children.cbegin(); it != first;) {
        const QObject* child = *--it;
        if (child == below) return false;
        if (!child->isWidgetType()) continue;
        const auto* widget = static_cast<const QWidget*>(child);
        const QRect& g = widget->geometry();
        if (g.top() > bottom || g.bottom() < top || g.left() > right || g.right() < left || g.isEmpty()) continue;
        if (widget->isVisible() && !widget->isWindow()) return true;
    }
    return false;
}

const QWidget* ShownUpToWindow(const QWidget* widget, QRect& shown, QPoint& origin, bool mayCut) {
    origin = QPoint();
    // In each container's coordinates in turn, up to the window's.
    while (!widget->isWindow()) {
        if (!DrawnAsIs(widget)) return nullptr;
        const QWidget* parent = widget->parentWidget();
        if (!parent) return nullptr;
        const QPoint at = widget->geometry().topLeft();
        shown.translate(at);
        origin += at;
        const QRect cut = Cut(shown, parent->rect());
        if (cut != shown) {  // partly hidden by its container
            if (!mayCut || cut.isEmpty()) return nullptr;
            shown = cut;
        }
        if (ShownOver(parent->children(), widget, shown)) return nullptr;
        widget = parent;
    }
    return widget;
}

QBackingStore* PlainWindowStore(const QWidget* window) {
    if (window->graphicsEffect() || !window->mask().isEmpty() || window->testAttribute(Qt::WA_DontShowOnScreen) ||
        window->graphicsProxyWidget())
        return nullptr;
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    if (!handle || !store || !handle->isExposed() || handle->surfaceType() != QSurface::RasterSurface ||
        handle->devicePixelRatio() != 1.0 || store->window() != handle)
        return nullptr;
    return store;
}

}  // namespace vcl

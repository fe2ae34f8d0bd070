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

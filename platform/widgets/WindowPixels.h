#pragma once
// What the code that writes a control's pixels straight into its window's backing store (the
// hot outline, a slide's band) asks of Qt's widgets: that the backing store holds the pixels as
// they are drawn, with nothing shown over them.

#include <QObjectList>
#include <QPoint>
#include <QRect>
#include <algorithm>

class QBackingStore;
class QWidget;

namespace vcl {

// Qt draws the widget's pixels into its window's backing store as they are: no window of its
// own, no painting on screen, no graphics effect and no mask.
bool DrawnAsIs(const QWidget* widget);

// Whether any widget shown among `children`, from the top of their stacking down to `below`
// (not included; all of them when null), overlaps `rect` (in their parent's coordinates).
bool ShownOver(const QObjectList& children, const QObject* below, const QRect& rect);

// a & b, without a call (the hot outline's blit asks it at every level).
inline QRect Cut(const QRect& a, const QRect& b) {
    const int left = std::max(a.left(), b.left()), top = std::max(a.top(), b.top());
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    return left <= right && top <= bottom ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

// Follows `shown` (in `widget`'s coordinates) up to the window: the window when every widget on
// the way is drawn as is and nothing is shown over the rectangle at any level; null otherwise.
// `shown` ends in the window's coordinates and `origin` is the widget's origin there. Where a
// container hides part of it, `mayCut` narrows it to what shows (null when nothing does);
// otherwise that is null too.
const QWidget* ShownUpToWindow(const QWidget* widget, QRect& shown, QPoint& origin, bool mayCut);

// The backing store of `window` (a top-level widget) when it shows its pixels as drawn: an
// exposed raster window at ratio 1 with no effect, mask or proxy, shown on screen. Null otherwise.
QBackingStore* PlainWindowStore(const QWidget* window);

}  // namespace vcl

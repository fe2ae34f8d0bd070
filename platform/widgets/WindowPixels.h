#pragma once
// What the code that writes a control's pixels straight into its window's backing store (the
// hot outline, a slide's band) asks of Qt's widgets: that the backing store holds the pixels as
// they are drawn, with nothing shown over them.

#include <QObjectList>
#include <QRect>

class QBackingStore;
class QWidget;

namespace vcl {

// Qt draws the widget's pixels into its window's backing store as they are: no window of its
// own, no painting on screen, no graphics effect and no mask.
bool DrawnAsIs(const QWidget* widget);

// Whether any widget shown among `children`, from the top of their stacking down to `below`
// (not included; all of them when null), overlaps `rect` (in their parent's coordinates).
bool ShownOver(const QObjectList& children, const QObject* below, const QRect& rect);

// The backing store of `window` (a top-level widget) when it shows its pixels as drawn: an
// exposed raster window at ratio 1 with no effect, mask or proxy, shown on screen. Null otherwise.
QBackingStore* PlainWindowStore(const QWidget* window);

}  // namespace vcl

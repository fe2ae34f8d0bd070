// The bar's icons as one picture (the Icons Qt property): a strip of square cells cut into an
// image list that the bar makes, owns and draws from like any list given to SetImages. It is
// how a .ui file, Designer's property editor and uic's code give the bar its icons: they know
// pixmaps, not image lists.

#include <QDebug>
#include <algorithm>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"

namespace ombrel {

using namespace vcl;

namespace {

// The strip's cells in a list of their logical size: each cell is as many device pixels wide
// as the strip is high, and the strip's ratio turns that into logical pixels. Columns left
// over after the last whole cell are no cell. nullptr when memory runs out.
std::unique_ptr<TImageList> CutStrip(const QImage& strip) {
    const int cell = strip.height();
    const int logical = std::max(1, qRound(cell / strip.devicePixelRatio()));
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetWidth(logical);
    list->SetHeight(logical);
    for (int i = 0, count = strip.width() / cell; i < count; ++i) {
        QImage image = strip.copy(i * cell, 0, cell, cell);
        if (image.isNull() || list->Add(image) < 0) return nullptr;
    }
    return list;
}

// SetImages repaints the bar alone; its buttons draw the icons, and a change of the strip
// should show at once (in Designer's view, say).
void RepaintButtons(TOmbrel& bar) {
    for (int i = 0; i < bar.GroupCount(); ++i) {
        TOmbrelGroup* group = bar.GetGroup(i);
        for (int j = 0; j < group->ButtonCount(); ++j) group->GetButton(j)->Invalidate();
    }
}

}  // namespace

QPixmap TOmbrel::Icons() const {
    if (!FIconList || Images() != FIconList.get()) return QPixmap();
    return QPixmap::fromImage(FIconStrip);
}

void TOmbrel::SetIcons(const QPixmap& pixmap) {
    const bool drawn = FIconList && Images() == FIconList.get();
    QImage strip = pixmap.toImage();
    if (strip.isNull()) {
        FIconStrip = QImage();
        if (drawn) SetImages(nullptr);
        FIconList.reset();
        if (drawn) RepaintButtons(*this);
        return;
    }
    if (drawn && strip == FIconStrip && strip.devicePixelRatio() == FIconStrip.devicePixelRatio()) return;
    std::unique_ptr<TImageList> list = CutStrip(strip);
    if (!list) {
        qWarning("ombrel: the %dx%d icon strip does not fit in memory; the icons stay as they were", strip.width(),
                 strip.height());
        return;
    }
    FIconStrip = std::move(strip);
    // The bar stops drawing from the old list before it goes.
    SetImages(list.get());
    FIconList = std::move(list);
    RepaintButtons(*this);
}

}  // namespace ombrel

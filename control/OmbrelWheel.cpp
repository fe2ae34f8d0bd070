#include "ombrel/control/OmbrelWheel.h"

#include <QWheelEvent>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelScroll.h"

namespace ombrel {

using namespace vcl;

TOmbrelWheel::TOmbrelWheel(TOmbrel* bar) : FBar(bar) { FBar->installEventFilter(this); }

bool TOmbrelWheel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FBar || event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    TOmbrelGroup* group = FBar->ActiveGroup();
    const QPoint at = wheel->position().toPoint();
    const bool over = group && group->parentWidget() == FBar && group->geometry().contains(at);
    const int delta = wheel->inverted() ? -wheel->angleDelta().y() : wheel->angleDelta().y();
    if (!over || delta == 0 || FBar->Scrolling() || FBar->ComponentState().Contains(csDesigning) ||
        !Turn(group, delta)) {
        wheel->ignore();  // Qt then offers it to the parent
        return true;
    }
    wheel->accept();
    return true;
}

namespace {

// The down arrow shows exactly while the expanded group has buttons below its end; a group
// that lost its arrow cannot tell, and does not scroll down.
bool CanScrollDown(const TOmbrelGroup* group) {
    const TOmbrelScroll* arrow = group->ScrollDownArrow();
    return arrow && arrow->Visible();
}

}  // namespace

bool TOmbrelWheel::Turn(TOmbrelGroup* group, int delta) {
    const bool up = delta > 0;
    const bool canScroll = up ? group->TopIndex() > 0 : CanScrollDown(group);
    // Units turned the other way, or over another group, start a new count.
    if (group != FPendingGroup || (FPending > 0) != up) FPending = 0;
    FPendingGroup = group;
    if (!canScroll) {
        FPending = 0;
        return false;
    }
    FPending += delta;
    while (FPending >= Notch || FPending <= -Notch) {
        const bool stillCan = up ? group->TopIndex() > 0 : CanScrollDown(group);
        if (!stillCan) {
            FPending = 0;  // nothing past the end, and nothing saved up for the way back
            break;
        }
        if (up) {
            group->ScrollUp();
            FPending -= Notch;
        } else {
            group->ScrollDown();
            FPending += Notch;
        }
    }
    return true;
}

}  // namespace ombrel

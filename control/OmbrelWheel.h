#pragma once
// TOmbrelWheel: the mouse wheel over the bar. Over the expanded group, while it can scroll that
// way, every 120 units of wheel turn (one notch; finer wheels and touchpads add up) scroll it
// one slot through ScrollUp/ScrollDown. Otherwise the event goes on to the bar's parent, as
// Qt's scroll areas pass on what they cannot use.

#include <QObject>

namespace ombrel {

class TOmbrel;
class TOmbrelGroup;

class TOmbrelWheel : public QObject {
public:
    // Watches the wheel events that reach the bar, from its groups and buttons too.
    explicit TOmbrelWheel(TOmbrel* bar);

    // One notch of the wheel.
    static constexpr int Notch = 120;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handles `delta` units over `group` (positive: towards the top); false when the group
    // cannot scroll that way, so the event goes on.
    bool Turn(TOmbrelGroup* group, int delta);

    TOmbrel* FBar;
    int FPending = 0;               // units turned but not yet a notch, with the sign of their way
    const TOmbrelGroup* FPendingGroup = nullptr;  // compared only: where they were turned
};

}  // namespace ombrel

#pragma once
// TBandScroll: one frame of a slide inside a layer container, given to Qt as one scroll of the
// rows that move.
//
// Qt moves each child on its own: a region walk, a scroll of its pixels and marks for the rows it
// leaves, which the next child of the chain moves into and is painted there again. Where the
// children that move form one band (adjacent, one width, all moved by the same rows, nothing else
// shown over them and nothing of theirs owed a paint that the move would carry along), the
// frame moves the band's pixels in the window's backing store once, gives Qt the geometry
// without letting it touch the backing store, marks for Qt's paint exactly what comes into view
// (rows a resize adds, the container's rows a move uncovers, whatever the frame left owed a
// paint) and flushes the band. Anything else is given to Qt as before.
//
// Usage: construct before the frame's SetBounds calls (it holds a TQtDeferral, so their Qt
// geometry is owed), call Settle after them. The layer's bounds and every message stay as they are.

#include <optional>
#include <vector>

#include "ombrel/platform/widgets/Control.h"

namespace vcl {

class TBandScroll {
public:
    // `container`: the control whose children slide; `members`: the children whose bounds the
    // frame may set. Nothing is deferred when the band cannot apply (a deferral already running,
    // a container not on screen): the frame then reaches Qt call by call as before.
    TBandScroll(TWinControl* container, std::vector<TControl*> members);
    ~TBandScroll();
    TBandScroll(const TBandScroll&) = delete;
    TBandScroll& operator=(const TBandScroll&) = delete;

    // Gives Qt what the frame owes it, as a band where that shows the same pixels; true when the
    // band was taken. Runs once; the destructor runs it when it has not been.
    bool Settle();

    // How many frames took the band and how many were given to Qt's own moves since the process
    // started (for tests).
    static long long BandFrames();
    static long long QtFrames();

private:
    bool SettleAsBand();

    TGuard<TWinControl> FContainer;
    std::vector<TGuard<TControl>> FMembers;
    std::optional<TQtDeferral> FDeferral;
    bool FSettled = false;
};

}  // namespace vcl

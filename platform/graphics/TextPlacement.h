#pragma once
// Where a line of text goes in its rectangle, as Qt's font metrics lay it out. Captions are
// drawn again on every repaint with the same text, font and rectangle, so the last few
// placements are kept rather than shaping the text again each time.

#include <QFont>
#include <QRect>
#include <QString>

namespace vcl {

struct TTextPlacement {
    QRect Extent;   // what the text covers
    QRect TextBox;  // the rectangle to draw it in, with Flags
    int Flags = 0;
};

// `flags` are Qt's text flags for `box`. Centred or right-aligned single lines with tabs are
// laid out as the left-aligned text they hold, placed as the alignment says, since Qt expands
// tabs only in left-aligned text.
TTextPlacement PlaceText(const QFont& font, const QRect& box, int flags, const QString& text);

}  // namespace vcl

/*
 * Answers repeated requests for a text's placement from a fixed table: a hash picks one slot, and
 * unless its whole key matches the request, the text is measured afresh and replaces that entry.
 */
#include "ombrel/platform/graphics/TextPlacement.h"

#include <QFontMetrics>
#include <QHash>
#include <array>

namespace vcl {

namespace {

TTextPlacement Lay(const QFont& font, const QRect& box, int flags, const QString& text) {
    const QFontMetrics metrics(font);
    TTextPlacement placed{metrics.boundingRect(box, flags, text), box, flags};
    const bool tabbed = (flags & Qt::TextExpandTabs) && (flags & Qt::TextSingleLine) &&
                        (flags & (Qt::AlignHCenter | Qt::AlignRight)) && text.contains(u'\t');
    if (tabbed) {
        const int leftFlags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        const QRect laidOut = metrics.boundingRect(box, leftFlags, text);
        const int slack = box.width() - laidOut.width();
        // With a box starting at 10, 100 wide, and text 40 wide, slack is 60: centred text starts
        // at 40, right-aligned at 70. The left edge moves first because setLeft keeps the right
        // edge and so changes the width.
        placed.TextBox.setLeft(box.left() + ((flags & Qt::AlignHCenter) ? slack / 2 : slack));
        placed.TextBox.setWidth(laidOut.width());
        placed.Flags = leftFlags;
        placed.Extent = metrics.boundingRect(placed.TextBox, leftFlags, text);
    }
    return placed;
}

struct TEntry {
    QString Text;
    QFont Font;
    QRect Box;
    int Flags = 0;
    // Keeps an untouched slot, whose fields hold defaults, from matching a request for empty text.
    bool Used = false;
    TTextPlacement Placed;
};

// A small table indexed by a hash of the key: a handful of kilobytes, enough for the captions
// of what a bar shows; a clash simply lays the text out again.
constexpr size_t Slots = 64;

std::array<TEntry, Slots>& Table() {
    static std::array<TEntry, Slots> table;
    return table;
}

}  // namespace

TTextPlacement PlaceText(const QFont& font, const QRect& box, int flags, const QString& text) {
    const size_t slot =
        qHashMulti(0, text, flags, box.x(), box.y(), box.width(), box.height(), font.pointSizeF(), font.pixelSize()) %
        Slots;
    TEntry& entry = Table()[slot];
    // The hash takes only sizes from the font, not its family, so the fields themselves must be
    // compared.
    if (entry.Used && entry.Flags == flags && entry.Box == box && entry.Text == text && entry.Font == font &&
        entry.Font.resolveMask() == font.resolveMask())
        return entry.Placed;
    entry = TEntry{text, font, box, flags, true, Lay(font, box, flags, text)};
    return entry.Placed;
}

}  // namespace vcl

#include "ombrel/platform/graphics/User32.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "ombrel/platform/graphics/Surface.h"
#include "ombrel/platform/graphics/TextRepeat.h"

namespace vcl {

namespace {

void Span(QImage& image, int x0, int y0, int x1, int y1, TColor color) {
    // Lights x0..x1 and y0..y1 inclusive (one of them a single value), clipped to the image.
    FillLogical(image, Rect(x0, y0, x1 + 1, y1 + 1), ToQRgb(color));
}

void Ring(QImage& image, const TRect& r, UINT sides, TColor topLeft, TColor bottomRight) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    if (sides & BF_LEFT) Span(image, r.Left, r.Top, r.Left, r.Bottom - 2, topLeft);
    if (sides & BF_TOP) Span(image, r.Left, r.Top, r.Right - 2, r.Top, topLeft);
    if (sides & BF_RIGHT) Span(image, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, bottomRight);
    if (sides & BF_BOTTOM) Span(image, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, bottomRight);
}

TRect Deflate(TRect r, UINT sides) {
    if (sides & BF_LEFT) ++r.Left;
    if (sides & BF_TOP) ++r.Top;
    if (sides & BF_RIGHT) --r.Right;
    if (sides & BF_BOTTOM) --r.Bottom;
    return r;
}

}  // namespace

BOOL DrawEdge(HDC dc, TRect* rc, UINT edge, UINT flags) {
    if (!dc || !rc) return 0;
    const UINT sides = flags & BF_RECT;
    TRect r = *rc;
    QImage* image = dc->Surface();
    const bool outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const bool inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (image && outer) {
        if (edge & BDR_RAISEDOUTER) Ring(*image, r, sides, cl3DLight, cl3DDkShadow);
        else Ring(*image, r, sides, clBtnShadow, clBtnHighlight);
    }
    if (outer) r = Deflate(r, sides);
    if (image && inner) {
        if (edge & BDR_RAISEDINNER) Ring(*image, r, sides, clBtnHighlight, clBtnShadow);
        else Ring(*image, r, sides, cl3DDkShadow, cl3DLight);
    }
    if (inner) r = Deflate(r, sides);
    if (image && (flags & BF_MIDDLE) && r.Right > r.Left && r.Bottom > r.Top)
        Span(*image, r.Left, r.Top, r.Right - 1, r.Bottom - 1, clBtnFace);
    const TRect drawn = *rc;
    if (flags & BF_ADJUST) *rc = r;
    if (image) dc->Drawn(drawn);
    return 1;
}

int DrawTextA(HDC dc, const char* text, int count, TRect* rc, UINT format) {
    if (!dc || !text || !rc) return 0;
    const int length = count < 0 ? static_cast<int>(std::strlen(text)) : count;
    QString string = QString::fromUtf8(text, length);
    const QFont font = dc->Font()->ToQFont();
    const QFontMetrics metrics(font);

    int qtFlags = 0;
    if (format & DT_CENTER) qtFlags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) qtFlags |= Qt::AlignRight;
    else qtFlags |= Qt::AlignLeft;
    const bool single = format & DT_SINGLELINE;
    if (single) {
        qtFlags |= Qt::TextSingleLine;
        if (format & DT_VCENTER) qtFlags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM) qtFlags |= Qt::AlignBottom;
        else qtFlags |= Qt::AlignTop;
    } else {
        qtFlags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) qtFlags |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS) qtFlags |= Qt::TextExpandTabs;
    if (!(format & DT_NOPREFIX)) qtFlags |= Qt::TextShowMnemonic;

    const QRect box(rc->Left, rc->Top, std::max(0, rc->Width()), std::max(0, rc->Height()));
    QImage* image = dc->Surface();
    const bool clear = dc->Brush()->Style() == bsClear;
    QRect textBox = box;
    // The extent is laid out before the drawing only where something before it needs it (a
    // measurement, a filled background, text that may reach past the rectangle): clear, clipped
    // text is laid out once, by the drawing, which gives the same extent.
    QRect extent;
    bool laidOut = false;
    const auto measure = [&] {
        if (!laidOut) extent = metrics.boundingRect(textBox, qtFlags, string);
        laidOut = true;
        return extent;
    };
    // Qt expands tabs only in left-aligned text; centred and right-aligned lines are laid out
    // as the left-aligned text they hold, placed as the alignment says.
    if ((format & DT_EXPANDTABS) && single && (format & (DT_CENTER | DT_RIGHT)) && string.contains(u'\t')) {
        const int leftFlags = (qtFlags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        const QRect leftAligned = metrics.boundingRect(box, leftFlags, string);
        const int slack = box.width() - leftAligned.width();
        textBox.setLeft(box.left() + ((format & DT_CENTER) ? slack / 2 : slack));
        textBox.setWidth(leftAligned.width());
        qtFlags = leftFlags;
    }
    const bool drawing = !(format & DT_CALCRECT) && image && !string.isEmpty();
    if (!drawing || !clear || (format & DT_NOCLIP)) measure();
    if (format & DT_CALCRECT) {
        rc->Right = rc->Left + extent.width();
        rc->Bottom = rc->Top + extent.height();
        return extent.height();
    }
    if (!drawing) return string.isEmpty() ? 0 : extent.height();
    const uint32_t color = ToQRgb(dc->Font()->Color());
    // Antialiased text on a clear background blends into what is there: drawn again over
    // itself it would grow bolder. The same text over the pixels it left is left as it is.
    const QRect touched = (format & DT_NOCLIP) ? box.united(extent) : box;
    const TTextRepeat repeat(*image, touched, string, font, color, qtFlags);
    if (clear && repeat.Repeats(dc->LastText())) return measure().height();
    QPainter painter(image);
    AlignPainter(painter, *image);
    painter.setFont(font);
    if (!(format & DT_NOCLIP)) painter.setClipRect(box);
    if (!clear) painter.fillRect(extent, QColor::fromRgb(ToQRgb(dc->Brush()->Color())));
    painter.setPen(QColor::fromRgb(color));
    QRect drawn;
    painter.drawText(textBox, qtFlags, string, laidOut ? nullptr : &drawn);
    painter.end();
    if (!laidOut) {
        extent = drawn;
        laidOut = true;
    }
    dc->SetLastText(clear ? repeat.After() : TTextMark{});
    dc->Drawn();
    return extent.height();
}

BOOL PtInRect(const TRect* rc, TPoint pt) {
    if (!rc) return 0;
    return pt.X >= rc->Left && pt.X < rc->Right && pt.Y >= rc->Top && pt.Y < rc->Bottom;
}

}  // namespace vcl

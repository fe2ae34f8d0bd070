#include "ombrel/platform/graphics/TextRepeat.h"

#include <QHash>
#include <cmath>

namespace vcl {

TTextRepeat::TTextRepeat(const QImage& image, const QRect& drawn, const QString& text, const QFont& font,
                         uint32_t color, int flags)
    : FImage(image) {
    const qreal ratio = image.devicePixelRatio();
    const QRect area = drawn.translated(-image.offset());
    const QRect device(QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
                       QPoint(int(std::ceil((area.right() + 1) * ratio)) - 1,
                              int(std::ceil((area.bottom() + 1) * ratio)) - 1));
    FDeviceArea = device & image.rect();
    // The font by what its glyphs are chosen from (the request's hash) and what is drawn with
    // them beside it, without building its description as a string for every caption.
    size_t seed = qHash(text);
    seed = qHashMulti(seed, qHash(font), font.pointSizeF(), font.underline(), font.overline(), font.strikeOut(),
                      font.kerning(), int(font.capitalization()), font.letterSpacing(), int(font.letterSpacingType()),
                      font.wordSpacing());
    seed = qHashMulti(seed, color, flags, drawn.x(), drawn.y(), drawn.width(), drawn.height(), ratio);
    FDrawing = seed;
}

uint64_t TTextRepeat::PixelDigest() const {
    size_t seed = 0;
    if (FDeviceArea.isEmpty()) return seed;
    const qsizetype bytes = qsizetype(FDeviceArea.width()) * 4;
    for (int y = FDeviceArea.top(); y <= FDeviceArea.bottom(); ++y)
        seed = qHashBits(FImage.constScanLine(y) + qsizetype(FDeviceArea.left()) * 4, bytes, seed);
    return seed;
}

}  // namespace vcl

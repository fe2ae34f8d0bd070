#pragma once
// Recognising text drawn again over the pixels it left, so that antialiased text on a clear
// background does not grow bolder each time the same caption is drawn over itself.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

namespace vcl {

// What one text drawing was (text, place, font, colour, flags) and a digest of the pixels it
// covers; two marks are equal when both are.
struct TTextMark {
    uint64_t Drawing = 0;
    uint64_t Pixels = 0;
    bool operator==(const TTextMark&) const = default;
};

class TTextRepeat {
public:
    // `area` is the logical rectangle the drawing may touch.
    TTextRepeat(const QImage& image, const QRect& area, const QString& text, const QFont& font, uint32_t color,
                int flags);
    // The mark of the drawing over the pixels as they are once it is done.
    TTextMark After() const { return {FDrawing, PixelDigest()}; }
    // Whether `mark` is this drawing over the pixels as they are now; the pixels are read only
    // when the drawing is the same.
    bool Repeats(const TTextMark& mark) const { return mark.Drawing == FDrawing && mark.Pixels == PixelDigest(); }

private:
    uint64_t PixelDigest() const;

    const QImage& FImage;
    QRect FDeviceArea;
    uint64_t FDrawing;
};

}  // namespace vcl

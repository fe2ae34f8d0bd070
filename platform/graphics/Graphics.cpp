#include "ombrel/platform/graphics/Graphics.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <array>

namespace vcl {

namespace {

// The layer's system colour table: the classic grey 3-D scheme, as RGB triples by index.
constexpr std::array<TColor, 25> SystemColors = {
    0xC0C0C0,  //  0 scroll bar
    0x808000,  //  1 desktop background (teal)
    0x800000,  //  2 active caption (navy)
    0x808080,  //  3 inactive caption (grey)
    0xC0C0C0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application work space
    0x800000,  // 13 highlight (navy)
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background (pale yellow)
};

}  // namespace

TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) == 0) return color & 0xFFFFFF;
    const uint32_t index = color & 0xFF;
    return index < SystemColors.size() ? SystemColors[index] : clBlack;
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

void TFont::SetName(const std::string& name) {
    if (name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetSize(int size) {
    if (size == FSize) return;
    FSize = size;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

int TFont::PixelSize() const {
    // Points to pixels at 96 dpi, rounded; never below one pixel, nor above what a font
    // engine renders without tiling a glyph larger than any screen.
    constexpr int64_t MaxPixels = 10000;
    const int64_t pixels = (int64_t{FSize} * 96 + 36) / 72;
    return static_cast<int>(std::clamp<int64_t>(pixels, 1, MaxPixels));
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FSize == other.FSize && FColor == other.FColor &&
           FStyle == other.FStyle;
}

void TFont::Assign(const TFont& source) {
    if (&source == this || SameAs(source)) return;
    FName = source.FName;
    FSize = source.FSize;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

QFont TFont::ToQFont() const {
    QFont font(QString::fromStdString(FName));
    font.setPixelSize(PixelSize());
    font.setBold(FStyle.Contains(fsBold));
    font.setItalic(FStyle.Contains(fsItalic));
    font.setUnderline(FStyle.Contains(fsUnderline));
    font.setStrikeOut(FStyle.Contains(fsStrikeOut));
    return font;
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

}  // namespace vcl

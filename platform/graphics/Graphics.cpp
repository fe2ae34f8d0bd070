#include "ombrel/platform/graphics/Graphics.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "ombrel/platform/graphics/SystemColors.h"

namespace vcl {

TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) == 0) return color & 0xFFFFFF;
    return SystemColorRGB(color & 0xFF);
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

namespace vcl {

TFont ApplicationFont(TColor color) {
    TFont font;
    font.SetColor(color);
    if (!qGuiApp) return font;
    const QFont platform = QGuiApplication::font();
    if (!platform.family().isEmpty()) font.SetName(platform.family().toStdString());
    // Sizes are points at 96 pixels per inch; a font given in pixels is converted at that rate.
    const double points = platform.pointSizeF() > 0 ? platform.pointSizeF() : platform.pixelSize() * 72.0 / 96.0;
    if (points > 0) font.SetSize(std::max(1, static_cast<int>(std::lround(points))));
    TFontStyles style;
    if (platform.bold()) style.Include(fsBold);
    if (platform.italic()) style.Include(fsItalic);
    if (platform.underline()) style.Include(fsUnderline);
    if (platform.strikeOut()) style.Include(fsStrikeOut);
    font.SetStyle(style);
    return font;
}

}  // namespace vcl

#include "ombrel/platform/graphics/Graphics.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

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

// Family names are shared: a control's font, its canvas's and every copy name the same few
// families, so each font holds a counted reference instead of a string of its own. The default
// name is never freed; others go with the last font that names them.
struct TFont::TName {
    std::string Text;
    size_t Refs;
};

namespace {

using TFontName = TFont::TName;

// Both outlive every font, also one destroyed at exit.
TFontName& DefaultFontName() {
    static TFontName* const name = new TFontName{TFont::DefaultName, 1};
    return *name;
}

std::unordered_map<std::string_view, TFontName*>& FontNames() {
    static auto* const names = new std::unordered_map<std::string_view, TFontName*>;
    return *names;
}

TFontName* Retain(TFontName* name) {
    ++name->Refs;
    return name;
}

void Release(TFontName* name) {
    if (--name->Refs > 0) return;
    FontNames().erase(name->Text);
    delete name;
}

TFontName* NameFor(const std::string& text) {
    TFontName& fallback = DefaultFontName();
    if (text == fallback.Text) return Retain(&fallback);
    auto& names = FontNames();
    if (auto found = names.find(text); found != names.end()) return Retain(found->second);
    auto name = std::make_unique<TFontName>(TFontName{text, 1});
    names.emplace(name->Text, name.get());
    return name.release();
}

}  // namespace

TFont::TFont() : FName(Retain(&DefaultFontName())) {}

TFont::TFont(const TFont& other)
    : FName(Retain(other.FName)), FSize(other.FSize), FColor(other.FColor), FStyle(other.FStyle) {}

TFont::~TFont() { Release(FName); }

const std::string& TFont::Name() const { return FName->Text; }

void TFont::SetName(const std::string& name) {
    if (name == FName->Text) return;
    TFontName* named = NameFor(name);
    Release(FName);
    FName = named;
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
    if (FName != source.FName) {
        Retain(source.FName);
        Release(FName);
        FName = source.FName;
    }
    FSize = source.FSize;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

QFont TFont::ToQFont() const {
    QFont font(QString::fromStdString(FName->Text));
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

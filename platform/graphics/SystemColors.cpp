#include "ombrel/platform/graphics/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <cmath>

namespace vcl {

namespace {

constexpr size_t SystemColorCount = 25;

// The classic grey 3-D scheme, as 0x00BBGGRR by index.
constexpr std::array<uint32_t, SystemColorCount> ClassicColors = {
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

enum class TFit : uint8_t { None, ReadableOnFace, BodyBand };

struct TRoleEntry {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    TFit Fit;
};

// The palette scheme's table; SystemColors.h lists it for readers.
constexpr std::array<TRoleEntry, SystemColorCount> PaletteRoles = {{
    {QPalette::Active, QPalette::Button, TFit::None},                 //  0 scroll bar
    {QPalette::Active, QPalette::Window, TFit::None},                 //  1 background
    {QPalette::Active, QPalette::Highlight, TFit::None},              //  2 active caption
    {QPalette::Active, QPalette::Dark, TFit::BodyBand},               //  3 inactive caption
    {QPalette::Active, QPalette::Window, TFit::None},                 //  4 menu
    {QPalette::Active, QPalette::Base, TFit::None},                   //  5 window
    {QPalette::Active, QPalette::Shadow, TFit::None},                 //  6 window frame
    {QPalette::Active, QPalette::WindowText, TFit::None},             //  7 menu text
    {QPalette::Active, QPalette::WindowText, TFit::ReadableOnFace},   //  8 window text
    {QPalette::Active, QPalette::HighlightedText, TFit::None},        //  9 caption text
    {QPalette::Active, QPalette::Window, TFit::None},                 // 10 active border
    {QPalette::Active, QPalette::Window, TFit::None},                 // 11 inactive border
    {QPalette::Active, QPalette::Mid, TFit::None},                    // 12 work space
    {QPalette::Active, QPalette::Highlight, TFit::None},              // 13 highlight
    {QPalette::Active, QPalette::HighlightedText, TFit::None},        // 14 highlight text
    {QPalette::Active, QPalette::Button, TFit::None},                 // 15 button face
    {QPalette::Active, QPalette::Dark, TFit::None},                   // 16 button shadow
    {QPalette::Disabled, QPalette::Text, TFit::None},                 // 17 grey text
    {QPalette::Active, QPalette::ButtonText, TFit::ReadableOnFace},   // 18 button text
    {QPalette::Active, QPalette::Light, TFit::None},                  // 19 inactive caption text
    {QPalette::Active, QPalette::Light, TFit::None},                  // 20 button highlight
    {QPalette::Active, QPalette::Shadow, TFit::None},                 // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight, TFit::None},               // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText, TFit::None},            // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase, TFit::None},            // 24 tooltip background
}};

// White on the body keeps 4.5:1 up to 0.183; silver (0.527) keeps 3:1 up to 0.142, black from 0.10.
constexpr double BodyLuminanceLow = 0.10;
constexpr double BodyLuminanceHigh = 0.142;
constexpr double ReadableContrast = 4.5;

constexpr double LinearOf(int channel) {
    const double c = channel / 255.0;
#if defined(__GNUC__) && !defined(__clang__)
    return c <= 0.04045 ? c / 12.92 : __builtin_pow((c + 0.055) / 1.055, 2.4);
#else
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
#endif
}

// The 256 channel values worked out once. Where the compiler can (GCC folds pow in a constant
// expression), that happens at compile time: a start-up then never maps the maths library's
// pow and its tables for them.
#if defined(__GNUC__) && !defined(__clang__)
constexpr
#endif
    std::array<double, 256> LinearTable = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i) table[i] = LinearOf(i);
        return table;
    }();

double Linear(int channel) { return LinearTable[channel & 0xFF]; }

uint32_t ToTColor(QColor c) { return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16); }

// The colour with its HSL lightness moved until its luminance lies within [low, high].
QColor IntoLuminanceBand(QColor color, double low, double high) {
    const double luminance = RelativeLuminance(color);
    if (luminance >= low && luminance <= high) return color;
    const double target = luminance < low ? low : high;
    const QColor hsl = color.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    // Luminance grows with lightness for a fixed hue and saturation: bisect, keeping the side
    // that stays inside the band once rounded to 8 bits.
    float lo = 0.0f, hi = 1.0f;
    QColor best = QColor::fromHslF(hue, saturation, luminance < low ? 1.0f : 0.0f).toRgb();
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) / 2;
        const QColor candidate = QColor::fromHslF(hue, saturation, mid).toRgb();
        const double l = RelativeLuminance(candidate);
        if (l >= low && l <= high) best = candidate;
        if (l < target) lo = mid;
        else hi = mid;
    }
    return best;
}

struct TResolved {
    qint64 PaletteKey = -1;
    std::array<uint32_t, SystemColorCount> Colors{};
};

TResolved Resolve(const QPalette& palette) {
    TResolved resolved;
    resolved.PaletteKey = palette.cacheKey();
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    for (size_t i = 0; i < SystemColorCount; ++i) {
        const TRoleEntry& entry = PaletteRoles[i];
        QColor color = palette.color(entry.Group, entry.Role).toRgb();
        if (entry.Fit == TFit::ReadableOnFace && ContrastRatio(color, face) < ReadableContrast)
            color = ContrastRatio(Qt::black, face) >= ContrastRatio(Qt::white, face) ? QColor(Qt::black) : QColor(Qt::white);
        else if (entry.Fit == TFit::BodyBand)
            color = IntoLuminanceBand(color, BodyLuminanceLow, BodyLuminanceHigh);
        resolved.Colors[i] = ToTColor(color);
    }
    return resolved;
}

TColorScheme Scheme = csPaletteColors;
TResolved Cache;
std::function<void()> ChangedHandler;

}  // namespace

double RelativeLuminance(QColor color) {
    const QColor c = color.toRgb();
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double ContrastRatio(QColor a, QColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColorScheme ColorScheme() { return Scheme; }

void SetColorScheme(TColorScheme scheme) {
    if (scheme == Scheme) return;
    Scheme = scheme;
    SystemColorsChanged();
    if (ChangedHandler) ChangedHandler();
}

void SetSystemColorsChangedHandler(std::function<void()> handler) { ChangedHandler = std::move(handler); }

void SystemColorsChanged() { Cache.PaletteKey = -1; }

uint32_t SystemColorRGB(uint32_t index) {
    if (index >= SystemColorCount) return 0;
    // Without a GUI application there is no palette: the classic colours stand in.
    if (Scheme == csClassicColors || !qGuiApp) return ClassicColors[index];
    // The palette is shared, not copied, and its key changes with every change to it.
    const QPalette palette = QGuiApplication::palette();
    if (palette.cacheKey() != Cache.PaletteKey) Cache = Resolve(palette);
    return Cache.Colors[index];
}

}  // namespace vcl

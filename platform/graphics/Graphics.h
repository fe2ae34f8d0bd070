#pragma once
// Colours, fonts, pens and brushes.

#include <cstdint>
#include <functional>
#include <string>

#include "ombrel/platform/core/Types.h"

class QColor;
class QFont;

namespace vcl {

// 0x00BBGGRR for a fixed colour; with the top bit set, the low byte is a system colour index
// that ColorToRGB maps through the layer's one colour table.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

// Resolves a system colour through the scheme in effect (the application's palette, or the
// classic grey 3-D scheme; the table is in SystemColors.h). Fixed colours come back unchanged;
// unknown indexes give black.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

// A font description. Size is in points at 96 pixels per inch, so text looks the same on every
// device the layer draws on. OnChange fires after every real change.
class TFont {
public:
    static constexpr const char* DefaultName = "DejaVu Sans";
    static constexpr int DefaultSize = 8;

    // Who hears of a change: a function and what it is called with, two words where a
    // std::function takes four (every control and every canvas holds a font).
    struct TChangeLink {
        void (*Call)(void* context) = nullptr;
        void* Context = nullptr;
        explicit operator bool() const { return Call != nullptr; }
        void operator()() const { Call(Context); }
    };

    TFont();
    ~TFont();
    // A copy carries the description, not the listener of the original.
    TFont(const TFont& other);
    TFont& operator=(const TFont& other) { Assign(other); return *this; }

    const std::string& Name() const;
    void SetName(const std::string& name);
    int Size() const { return FSize; }
    void SetSize(int size);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    // Pixel height of the font's em square, from Size.
    int PixelSize() const;

    // Copies name, size, colour and style; fires OnChange once when anything differed.
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;
    QFont ToQFont() const;

    TChangeLink OnChange;

    // A family name, held once however many fonts name it (fonts belong to the GUI thread).
    struct TName;

private:
    void Changed();

    TName* FName;
    int FSize = DefaultSize;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
};

// The application's font (QApplication::font()) as a font description of the given colour: the
// font a control starts with, and follows while ParentFont is set and it has no parent.
TFont ApplicationFont(TColor color = clWindowText);

enum class TBrushStyle : uint8_t { bsSolid, bsClear };
using enum TBrushStyle;

// The canvas draws one-pixel solid lines only; the pen has just a colour.
class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

private:
    TColor FColor = clBlack;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    // Choosing a colour makes a clear brush solid again, as the class library does.
    void SetColor(TColor color) { FColor = color; FStyle = bsSolid; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { FStyle = style; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

}  // namespace vcl

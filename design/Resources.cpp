/*
 * Draws the palette bitmap at compile time from a text picture with one letter per pixel, and
 * gives it and the description out by name. FindResource returns views of constants with static
 * lifetime, so callers own and free nothing. A picture with an unknown letter or a row of the
 * wrong width stops the build, because a throw cannot be part of a constant expression.
 */
#include "ombrel/design/Resources.h"

#include "ombrel/platform/core/Text.h"

#include <array>
#include <string_view>

namespace ombrel {

namespace {

constexpr int Side = 24;
constexpr int RowBytes = Side / 2;  // two pixels a byte; 12 is already a multiple of four
constexpr size_t HeaderSize = 40, TableSize = 16 * 4, PixelBytes = RowBytes * Side;
constexpr size_t BitmapSize = HeaderSize + TableSize + PixelBytes;
// 40 + 64 + 12 * 24 = 392.
static_assert(BitmapSize == 392);

constexpr std::string_view Picture =
#include "ombrel/design/TOMBREL.picture"
    ;

// The standard 16 colours as red, green, blue.
constexpr std::array<std::array<uint8_t, 3>, 16> Colors = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// The results are positions in Colors, so reordering that table would change what each letter
// paints.
constexpr uint8_t IndexOf(char letter) {
    switch (letter) {
        case 'K': return 0;
        case 'g': return 2;
        case 'S': return 7;
        case 'D': return 8;
        case 'W': return 15;
        default: throw "unknown letter in the palette picture";
    }
}

constexpr void Put32(std::array<uint8_t, BitmapSize>& out, size_t at, uint32_t value) {
    // Lowest byte first: 392 is 0x188 and becomes 88 01 00 00.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr std::array<uint8_t, BitmapSize> EncodeBitmap() {
    // Starts as all zeros; header fields and the fourth byte of each colour entry that are not
    // written below rely on that.
    std::array<uint8_t, BitmapSize> out{};
    Put32(out, 0, HeaderSize);
    Put32(out, 4, Side);   // width
    Put32(out, 8, Side);   // height; positive: bottom row first
    out[12] = 1;           // planes
    out[14] = 4;           // bits per pixel
    Put32(out, 16, 0);     // no compression
    Put32(out, 20, PixelBytes);
    Put32(out, 32, 16);    // colours used
    for (size_t i = 0; i < Colors.size(); ++i) {
        const size_t at = HeaderSize + 4 * i;
        // The colour table holds blue, green, red, the reverse of the order in Colors.
        out[at] = Colors[i][2];
        out[at + 1] = Colors[i][1];
        out[at + 2] = Colors[i][0];
    }
    // Rows of the picture, top first, between the raw string's first and last line breaks.
    std::array<std::string_view, Side> rows{};
    size_t row = 0, start = Picture.find('\n') + 1;
    while (row < Side) {
        const size_t end = Picture.find('\n', start);
        rows[row++] = Picture.substr(start, end - start);
        start = end + 1;
    }
    for (int y = 0; y < Side; ++y) {
        // Row 0 of the bitmap is the picture's last line.
        const std::string_view line = rows[Side - 1 - y];
        if (line.size() != Side) throw "a row of the palette picture is not 24 pixels wide";
        // The left pixel goes into the high four bits: W followed by K gives 0xF0.
        for (int x = 0; x < Side; x += 2)
            out[HeaderSize + TableSize + y * RowBytes + x / 2] =
                static_cast<uint8_t>(IndexOf(line[x]) << 4 | IndexOf(line[x + 1]));
    }
    return out;
}

constexpr std::array<uint8_t, BitmapSize> Bitmap = EncodeBitmap();

// Six letters and the terminator at two bytes each make 14.
constexpr std::array<uint8_t, 14> Description = {'O', 0, 'm', 0, 'b', 0, 'r', 0, 'e', 0, 'l', 0, 0, 0};

}  // namespace

std::span<const uint8_t> FindResource(const std::string& name) {
    if (vcl::SameText(name, "TOMBREL")) return Bitmap;
    if (vcl::SameText(name, "DESCRIPTION")) return Description;
    return {};
}

}  // namespace ombrel

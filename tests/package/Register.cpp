// The package's registration entry point and its resources.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QImage>

#include "ombrel/control/Published.h"
#include "ombrel/design/Editors.h"
#include "ombrel/design/Register.h"
#include "ombrel/design/Resources.h"
#include "ombrel/platform/design/DesignIntf.h"

using namespace vcl;

namespace {

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    // Reads four bytes, lowest first, so 40, 0, 0, 0 gives 40. The top byte is cast before the
    // shift because a value of 128 or more shifted by 24 does not fit a signed int. The caller
    // must make sure that at + 3 lies inside the span, which does no checking.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The colour of pixel (x, y), y counted from the top, as red, green, blue.
std::array<int, 3> PixelOf(std::span<const uint8_t> bitmap, int x, int y) {
    // The pixels follow the 40 byte header and a table of 16 * 4 = 64 bytes. A row of 24 four-bit
    // pixels takes 12 bytes, already a multiple of four, so there is no padding. Rows are stored
    // bottom first: y = 23 starts at 104 and y = 0 at 104 + 23 * 12 = 380.
    const size_t row = 40 + 64 + static_cast<size_t>(23 - y) * 12;
    const uint8_t pair = bitmap[row + x / 2];
    // Each byte holds two pixels, the left one in the high half: x = 5 is the low half of byte 2.
    const int index = x % 2 == 0 ? pair >> 4 : pair & 15;
    const size_t entry = 40 + 4 * index;
    // Table entries are stored blue, green, red, so they are read backwards.
    return {bitmap[entry + 2], bitmap[entry + 1], bitmap[entry]};
}

}  // namespace

TEST(Register, MakesTheSixCallsInOrder) {
    // The registry is shared by the tests in this program, so calls left from an earlier one would
    // upset the counts and the order.
    DesignRegistry().Clear();
    ombrel::Register();
    const TDesignRegistry& r = DesignRegistry();
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"RegisterComponents", "RegisterNoIcon", "RegisterClasses",
                                                 "RegisterComponentEditor", "RegisterComponentEditor",
                                                 "RegisterComponentEditor"}));
    ASSERT_EQ(r.Pages.size(), 1u);
    EXPECT_EQ(r.Pages[0].Name, "Samples");
    EXPECT_EQ(r.Pages[0].Classes, (std::vector<TComponentClass>{ombrel::OmbrelClass()}));
    EXPECT_EQ(r.NoIcon, (std::vector<TComponentClass>{ombrel::OmbrelGroupClass(), ombrel::OmbrelButtonClass()}));
    ASSERT_EQ(r.Editors.size(), 3u);
    EXPECT_EQ(r.Editors[0].Class, ombrel::OmbrelClass());
    EXPECT_EQ(r.Editors[0].Editor, ombrel::OmbrelEditorClass());
    EXPECT_EQ(r.Editors[1].Class, ombrel::OmbrelGroupClass());
    EXPECT_EQ(r.Editors[1].Editor, ombrel::OmbrelGroupEditorClass());
    EXPECT_EQ(r.Editors[2].Class, ombrel::OmbrelButtonClass());
    EXPECT_EQ(r.Editors[2].Editor, ombrel::OmbrelButtonEditorClass());
    EXPECT_EQ(FindClass("TOmbrelGroup"), ombrel::OmbrelGroupClass());
    // Class names are found whatever their case. The scroll arrow's class is not registered, so
    // looking it up gives null.
    EXPECT_EQ(FindClass("tombrelbutton"), ombrel::OmbrelButtonClass());
    EXPECT_EQ(FindClass("TOmbrelScroll"), nullptr);
}

TEST(Register, IsExportedByThePackageLibrary) {
    void* package = dlopen(OMBREL_PACKAGE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(package, nullptr) << dlerror();
    // The lookup takes the plain name, so the entry point must be exported without C++ name
    // mangling.
    auto* entry = reinterpret_cast<void (*)()>(dlsym(package, "Register"));
    ASSERT_NE(entry, nullptr);
    DesignRegistry().Clear();
    entry();
    // The calls are counted in the test's own registry, so this holds only if the loaded library
    // registers into the same one.
    EXPECT_EQ(DesignRegistry().Calls.size(), 6u);
    dlclose(package);
}

TEST(Resources, PaletteBitmapIsA24By24SixteenColourPicture) {
    const auto bitmap = ombrel::FindResource("TOMBREL");
    // 40 header + 64 table + 24 * 12 pixel bytes = 392. This is an ASSERT because the reads below
    // index the span without checks.
    ASSERT_EQ(bitmap.size(), 392u);
    EXPECT_EQ(Read32(bitmap, 0), 40u);   // header size
    EXPECT_EQ(Read32(bitmap, 4), 24u);   // width
    EXPECT_EQ(Read32(bitmap, 8), 24u);   // height, bottom row first
    EXPECT_EQ(bitmap[12] | bitmap[13] << 8, 1);  // planes
    EXPECT_EQ(bitmap[14] | bitmap[15] << 8, 4);  // bits per pixel
    EXPECT_EQ(Read32(bitmap, 16), 0u);   // uncompressed
    // The standard colour table, blue-green-red-reserved.
    const uint8_t standard[16][3] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                     {0, 0, 128},   {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
                                     {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bitmap[40 + 4 * i + 2], standard[i][0]) << i;
        EXPECT_EQ(bitmap[40 + 4 * i + 1], standard[i][1]) << i;
        EXPECT_EQ(bitmap[40 + 4 * i], standard[i][2]) << i;
    }
    // A one-pixel green ring, the lower-left pixel included; black, grey, silver and white inside.
    const std::array<int, 3> green = {0, 128, 0};
    // Each pass checks one pixel on each of the four sides; the corners are covered twice.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(PixelOf(bitmap, i, 0), green);
        EXPECT_EQ(PixelOf(bitmap, i, 23), green);
        EXPECT_EQ(PixelOf(bitmap, 0, i), green);
        EXPECT_EQ(PixelOf(bitmap, 23, i), green);
    }
    for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 23; ++x) {
            const auto c = PixelOf(bitmap, x, y);
            const bool allowed = c == std::array<int, 3>{0, 0, 0} || c == std::array<int, 3>{128, 128, 128} ||
                                 c == std::array<int, 3>{192, 192, 192} || c == std::array<int, 3>{255, 255, 255};
            EXPECT_TRUE(allowed) << x << "," << y;
        }
    // Qt reads it as the picture it is once the file header is put in front.
    QByteArray file("BM", 2);
    // The file header is 14 bytes: the two letters and three four-byte fields, namely the file
    // size 406, a reserved zero and the offset of the pixels, 118. The loop writes each field
    // lowest byte first.
    const uint32_t fileSize = 14 + 392, offset = 14 + 40 + 64;
    for (uint32_t v : {fileSize, 0u, offset})
        for (int i = 0; i < 4; ++i) file.append(static_cast<char>(v >> (8 * i)));
    file.append(reinterpret_cast<const char*>(bitmap.data()), 392);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(file, "BMP"));
    EXPECT_EQ(picture.size(), QSize(24, 24));
    EXPECT_EQ(picture.pixelColor(0, 23), QColor(0, 128, 0));
}

TEST(Resources, DescriptionIsZeroTerminatedUtf16AndNamesCompareWithoutCase) {
    const auto text = ombrel::FindResource("description");
    // Six letters and the terminator, two bytes each with the low byte first, make 14 bytes.
    const std::vector<uint8_t> expected = {'O', 0, 'm', 0, 'b', 0, 'r', 0, 'e', 0, 'l', 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), expected);
    EXPECT_EQ(ombrel::FindResource("TOmbrel").size(), 392u);
    // A name that merely begins with a known one must not match.
    EXPECT_TRUE(ombrel::FindResource("TOMBREL2").empty());
    EXPECT_TRUE(ombrel::FindResource("").empty());
}

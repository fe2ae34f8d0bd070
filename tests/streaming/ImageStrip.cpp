// An image list's strip is PNG by definition and read by Qt's own decoder: the image-format
// plug-ins are not loaded to be asked whether they read it (they cost a start-up three
// libraries), and the cells come out as the strip holds them.

#include <gtest/gtest.h>

#include <QFile>

#include "ombrel/platform/graphics/ImageList.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace vcl;

namespace {

// How many of the process's mappings are image-format plug-ins.
int MappedImagePlugins() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    int count = 0;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")) ++count;
    return count;
}

// A strip of two cells of 1 x 1: opaque (32, 64, 96) and opaque (160, 176, 192).
const char* const TwoCells =
    "object Form1: TForm\n"
    "  object Icons: TImageList\n"
    "    Width = 1\n"
    "    Height = 1\n"
    "    Bitmap = {\n"
    "      89504E470D0A1A0A0000000D4948445200000002000000010806000000F4227F8A\n"
    "      0000001149444154789C63507048F8BF60C381FF00111304CFA15BEC8000000000\n"
    "      49454E44AE426082}\n"
    "  end\n"
    "end\n";

}  // namespace

TEST(ImageStrip, IsReadWithoutLoadingImagePlugins) {
    FormPtr form = NewForm();
    const int before = MappedImagePlugins();
    ASSERT_GE(before, 0);
    ReadForm(*form, TwoCells, "strip.form");
    EXPECT_EQ(MappedImagePlugins(), before);

    auto* icons = Find<TImageList>(*form, "Icons");
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->Count(), 2);
    EXPECT_EQ(icons->Image(0).pixel(0, 0), qRgb(32, 64, 96));
    EXPECT_EQ(icons->Image(1).pixel(0, 0), qRgb(160, 176, 192));
}

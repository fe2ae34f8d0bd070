// System colours: the palette scheme's table, the classic scheme, and repainting when either
// the palette or the scheme changes.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <QApplication>
#include <cmath>

#include "Palettes.h"
#include "support/Pixels.h"

namespace theme_tests {
namespace {

using namespace vcl;

QRgb Resolved(TColor color) { return ToQColor(color).rgb(); }

class PaletteTable : public ::testing::TestWithParam<Desktop> {};

TEST_P(PaletteTable, RolesResolveAndFixedColoursKeepTheirContrast) {
    const ScopedDesktop desktop(GetParam());
    const QPalette p = PaletteOf(GetParam());
    EXPECT_EQ(Resolved(clBtnFace), p.color(QPalette::Button).rgb());
    EXPECT_EQ(Resolved(clBtnShadow), p.color(QPalette::Dark).rgb());
    EXPECT_EQ(Resolved(clBtnHighlight), p.color(QPalette::Light).rgb());
    EXPECT_EQ(Resolved(cl3DDkShadow), p.color(QPalette::Shadow).rgb());
    EXPECT_EQ(Resolved(clHighlight), p.color(QPalette::Highlight).rgb());
    EXPECT_EQ(Resolved(clWindow), p.color(QPalette::Base).rgb());
    // Text on the button face reads, whatever the palette says.
    EXPECT_GE(ContrastRatio(ToQColor(clWindowText), ToQColor(clBtnFace)), 4.5);
    EXPECT_GE(ContrastRatio(ToQColor(clBtnText), ToQColor(clBtnFace)), 4.5);
    // The bar's body: white captions read, silver and black outlines show.
    const QColor body = ToQColor(clInactiveCaption);
    EXPECT_GE(ContrastRatio(Qt::white, body), 4.5);
    EXPECT_GE(ContrastRatio(QColor(0xC0, 0xC0, 0xC0), body), 3.0);
    EXPECT_GE(ContrastRatio(Qt::black, body), 3.0);
    // Fixed colours are never remapped.
    for (TColor fixed : {clBlack, clWhite, clSilver, clGray, TColor(0x123456)}) EXPECT_EQ(ColorToRGB(fixed), fixed);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PaletteTable,
                         ::testing::Values(Desktop::Light, Desktop::Dark, Desktop::HighContrast),
                         [](const auto& info) { return DesktopName(info.param); });

TEST(ClassicScheme, IsTheFixedGreyTableWhateverThePalette) {
    const ScopedDesktop desktop(Desktop::Dark);
    SetColorScheme(csClassicColors);
    EXPECT_EQ(ColorToRGB(clBtnFace), clSilver);
    EXPECT_EQ(ColorToRGB(clBtnShadow), clGray);
    EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
    EXPECT_EQ(ColorToRGB(cl3DDkShadow), clBlack);
    EXPECT_EQ(ColorToRGB(clInactiveCaption), clGray);
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack) << "an index the table lacks";
}

// Luminance is the sRGB transfer of each channel weighted as the contrast rules define it, for
// every 8-bit value of each channel (the transfer comes from a table of the 256 values).
TEST(Luminance, IsTheWeightedSrgbTransferOfEveryChannelValue) {
    const auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    EXPECT_EQ(RelativeLuminance(QColor(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(255, 255, 255)), 1.0);
    for (int v = 0; v < 256; ++v) {
        EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(v, 0, 0)), 0.2126 * linear(v)) << "red " << v;
        EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(0, v, 0)), 0.7152 * linear(v)) << "green " << v;
        EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(0, 0, v)), 0.0722 * linear(v)) << "blue " << v;
    }
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
}

// A bar whose body shows the resolved clInactiveCaption at (50, 150).
struct Bar {
    Bar() {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        form->Show();
        QApplication::processEvents();
    }
    ~Bar() { delete form; }
    TColor Body() { return testing_support::PixelAt(*bar, 50, 150); }
    TForm* form;
    ombrel::TOmbrel* bar;
};

TEST(LiveColours, APaletteChangeRepaintsShownControls) {
    const ScopedDesktop desktop(Desktop::Light);
    Bar b;
    const TColor light = b.Body();
    EXPECT_EQ(light, ColorToRGB(clInactiveCaption));
    QApplication::setPalette(PaletteOf(Desktop::HighContrast));
    QApplication::processEvents();  // the change reaches the widgets, which ask for a paint
    QApplication::processEvents();
    EXPECT_FALSE(b.bar->PaintPending());
    EXPECT_NE(b.Body(), light);
    EXPECT_EQ(b.Body(), ColorToRGB(clInactiveCaption));
}

TEST(LiveColours, AStyleChangeRepaintsShownControls) {
    const ScopedDesktop desktop(Desktop::Light);
    Bar b;
    const int before = b.bar->PaintCount();
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GT(b.bar->PaintCount(), before);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(LiveColours, ChoosingASchemeRepaintsEveryControl) {
    const ScopedDesktop desktop(Desktop::Dark);
    Bar b;
    const int before = b.bar->PaintCount();
    SetColorScheme(csClassicColors);
    EXPECT_TRUE(b.bar->PaintPending());
    QApplication::processEvents();
    EXPECT_GT(b.bar->PaintCount(), before);
    EXPECT_EQ(b.Body(), clGray);
}

}  // namespace
}  // namespace theme_tests

// Every caption reads against the pixels behind it (WCAG AA, 4.5:1) under the default light
// palette, a dark one and a high-contrast one, measured from the pixels drawn.

#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>

#include <QApplication>
#include <map>

#include "Palettes.h"
#include "ombrel/platform/graphics/Surface.h"

namespace theme_tests {
namespace {

using namespace vcl;

// Within the device pixels of a logical rectangle: the background is the most common colour,
// the text's own colour the pixel that stands out from it most. Their contrast ratio.
double CaptionContrast(TCustomControl& control, TRect r) {
    const QImage& surface = control.Surface();
    const qreal ratio = surface.devicePixelRatio();
    std::map<QRgb, int> counts;
    for (int y = DeviceCoord(r.Top, ratio); y < DeviceCoord(r.Bottom, ratio); ++y)
        for (int x = DeviceCoord(r.Left, ratio); x < DeviceCoord(r.Right, ratio); ++x) ++counts[surface.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, n] : counts)
        if (n > most) most = n, background = rgb;
    double best = 1.0;
    for (const auto& [rgb, n] : counts) best = std::max(best, ContrastRatio(QColor(rgb), QColor(background)));
    return best;
}

class CaptionContrastTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(CaptionContrastTest, HeadersAndButtonsReadAtLeastAtAA) {
    const ScopedDesktop desktop(GetParam());
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 260);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    std::vector<ombrel::TOmbrelGroup*> groups;
    std::vector<ombrel::TOmbrelButton*> buttons;
    for (const char* caption : {"Mail", "Notes"}) {
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetCaption(caption);
        group->SetParent(bar);
        groups.push_back(group);
    }
    for (const char* caption : {"Inbox", "Drafts"}) {
        auto* button = new ombrel::TOmbrelButton(form);
        button->SetCaption(caption);
        button->SetParent(groups[0]);
        buttons.push_back(button);
    }
    form->Show();
    QApplication::processEvents();

    for (ombrel::TOmbrelGroup* group : groups) {
        group->Repaint();
        // Inside the header's two rings of edge.
        EXPECT_GE(CaptionContrast(*group, Rect(2, 2, group->Width() - 2, bar->HeaderHeight() - 2)), 4.5)
            << "header " << group->Caption();
    }
    for (ombrel::TOmbrelButton* button : buttons) {
        button->Repaint();
        const int h = button->Height();
        EXPECT_GE(CaptionContrast(*button, Rect(1, h - 20, button->Width() - 2, h)), 4.5) << "button " << button->Caption();
    }
    delete form;
}

INSTANTIATE_TEST_SUITE_P(Desktops, CaptionContrastTest,
                         ::testing::Values(Desktop::Light, Desktop::Dark, Desktop::HighContrast),
                         [](const auto& info) { return DesktopName(info.param); });

}  // namespace
}  // namespace theme_tests

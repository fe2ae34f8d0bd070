// A switch moves the pixels that are already on screen instead of painting them anew: no button
// that was drawn is painted again while the groups slide, one that comes into view is painted
// once, and every frame shows exactly what painting the whole form anew shows.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QTest>
#include <string>
#include <vector>

#include "animation/SlideBar.h"
#include "animation/SwitchFixture.h"
#include "support/CountingButton.h"

namespace animation_test {
namespace {

using ombrel::TOmbrelGroup;

using testing_support::CountingButton;

struct Slide {
    const char* Name;
    int Height;                // of the form and the bar
    std::vector<int> Buttons;  // per group
    int From, To;
};
void PrintTo(const Slide& s, std::ostream* os) { *os << s.Name; }

// The slide's tree, `from` expanded.
struct SlideTree : SlideBar {
    explicit SlideTree(const Slide& s) : SlideBar(s.Height, s.Buttons) {
        bar->SetActive(groups[s.From]);
        vcl::Application->ProcessMessages();
    }
};

const Slide Slides[] = {
    {"DemoSizedDownward", 400, {7, 4, 3, 5}, 0, 3},
    {"DemoSizedUpward", 400, {7, 4, 3, 5}, 3, 0},
    {"AdjacentDownward", 400, {6, 6, 2}, 0, 1},
    {"AdjacentUpward", 400, {6, 6, 2}, 1, 0},
    {"ShortBarMiddleOut", 230, {3, 4, 4, 3, 2}, 2, 4},
    {"TallBarUpward", 700, {2, 11, 9}, 2, 0},
};

class MovedPixelsTest : public ::testing::TestWithParam<Slide> {};

TEST_P(MovedPixelsTest, NoButtonOnScreenIsPaintedAgainAndNewOnesOnce) {
    const Slide& s = GetParam();
    SlideTree tree(s);
    for (auto& column : tree.buttons)
        for (CountingButton* button : column) button->paints = 0;
    int frames = 0;
    vcl::Application->OnMessagesProcessed = [&] { ++frames; };
    tree.bar->SetActive(tree.groups[s.To]);
    vcl::Application->OnMessagesProcessed = nullptr;
    vcl::Application->ProcessMessages();
    ASSERT_GT(frames, 1);
    ASSERT_EQ(tree.bar->ActiveGroup(), tree.groups[s.To]);
    // The bar kept its surface only for the slide: it is a spare again, or gone if too large
    // for the budget, which grows with the device pixels a logical pixel takes.
    const qreal ratio = qGuiApp->devicePixelRatio();
    EXPECT_TRUE(!tree.bar->HoldsSurface() ||
                tree.bar->Surface().sizeInBytes() <= vcl::TCustomControl::DefaultSpareBudget * ratio * ratio);
    for (size_t g = 0; g < tree.buttons.size(); ++g)
        for (size_t b = 0; b < tree.buttons[g].size(); ++b) {
            const CountingButton* button = tree.buttons[g][b];
            // The target's buttons come into view; every other one was on screen or stays hidden.
            EXPECT_LE(button->paints, static_cast<int>(g) == s.To ? 1 : 0) << "group " << g << ", button " << b;
        }
}

// The same switch twice: once as it runs, once painting every control and the whole window
// anew after each frame. Each frame, and the end, must show the same pixels.
TEST_P(MovedPixelsTest, EveryFrameShowsWhatPaintingEverythingAnewShows) {
    const Slide& s = GetParam();
    std::vector<QImage> moved, painted;
    {
        SlideTree tree(s);
        vcl::Application->OnMessagesProcessed = [&] { moved.push_back(tree.Screen()); };
        tree.bar->SetActive(tree.groups[s.To]);
        vcl::Application->OnMessagesProcessed = nullptr;
        vcl::Application->ProcessMessages();
        moved.push_back(tree.Screen());
    }
    {
        SlideTree tree(s);
        const auto repaint = [&] {
            vcl::TCustomControl::InvalidateAll();
            tree.form->repaint();
            painted.push_back(tree.Screen());
        };
        vcl::Application->OnMessagesProcessed = repaint;
        tree.bar->SetActive(tree.groups[s.To]);
        vcl::Application->OnMessagesProcessed = nullptr;
        vcl::Application->ProcessMessages();
        repaint();
    }
    ASSERT_GT(moved.size(), 2u);
    ASSERT_EQ(moved.size(), painted.size());
    for (size_t n = 0; n < moved.size(); ++n) {
        ASSERT_FALSE(moved[n].isNull());
        ASSERT_EQ(moved[n].size(), painted[n].size());
        QPoint first;
        const int differing = testing_support::DifferingPixels(moved[n], painted[n], &first);
        EXPECT_EQ(differing, 0) << (n + 1 == moved.size() ? std::string("after the switch") : "frame " + std::to_string(n))
                                << ": first at (" << first.x() << ", " << first.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, MovedPixelsTest, ::testing::ValuesIn(Slides),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace animation_test

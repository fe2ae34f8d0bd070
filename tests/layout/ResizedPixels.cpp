// A bar that is resized shows what painting the whole form anew shows: however Qt is given
// the moves of the groups (their pixels scrolled, or their places marked for the paint that
// the bar's own resize brings), the window ends with the same pixels.

#include <QEvent>
#include <functional>
#include <map>

#include "animation/SlideBar.h"
#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrel;

struct Resize {
    const char* name;
    int height;                // of the form and the bar
    std::vector<int> buttons;  // per group
    int expanded;
    std::function<void(TOmbrel&)> change;
};
void PrintTo(const Resize& r, std::ostream* os) { *os << r.name; }

void Height(TOmbrel& bar, int delta) { bar.SetHeight(bar.Height() + delta); }

const Resize Resizes[] = {
    {"ShorterByTwenty", 400, {7, 4, 3, 5}, 0, [](TOmbrel& b) { Height(b, -20); }},
    {"TallerByTwenty", 400, {7, 4, 3, 5}, 0, [](TOmbrel& b) { Height(b, 20); }},
    {"MiddleGroupShorter", 400, {7, 4, 3, 5}, 1, [](TOmbrel& b) { Height(b, -20); }},
    {"LastGroupTaller", 400, {7, 4, 3, 5}, 3, [](TOmbrel& b) { Height(b, 35); }},
    {"ShorterByOnePixel", 300, {2, 9, 6}, 0, [](TOmbrel& b) { Height(b, -1); }},
    {"OverflowingGroupShorter", 230, {3, 12, 4, 3, 2}, 1, [](TOmbrel& b) { Height(b, -40); }},
    {"NarrowerAndShorter", 400, {7, 4, 3, 5}, 0, [](TOmbrel& b) { b.SetBounds(0, 0, 80, 380); }},
    {"MovedDown", 400, {7, 4, 3, 5}, 0, [](TOmbrel& b) { b.SetBounds(0, 10, 100, 380); }},
    {"LessThanTheHeaders", 300, {2, 9, 6}, 2, [](TOmbrel& b) { b.SetHeight(50); }},
    {"GroupsPastTheBottom", 120, {4, 3, 3, 3, 3, 3, 3, 3}, 0, [](TOmbrel& b) { Height(b, -20); }},
};

class ResizedPixels : public ::testing::TestWithParam<Resize> {};

// The same resize twice: once as it runs, once painting every control and the whole window
// anew after it. The window must end with the same pixels, and show them again after more.
TEST_P(ResizedPixels, ShowWhatPaintingEverythingAnewShows) {
    const Resize& r = GetParam();
    const auto run = [&](bool paintAll) {
        std::vector<QImage> shown;
        animation_test::SlideBar tree(r.height, r.buttons);
        tree.bar->SetAlign(vcl::alNone);
        tree.bar->SetActive(tree.groups[static_cast<size_t>(r.expanded)]);
        vcl::Application->ProcessMessages();
        // The change, then the same change back and again: moves in both directions.
        const int height = tree.bar->Height();
        const vcl::TRect bounds = tree.bar->BoundsRect();
        for (int step = 0; step < 3; ++step) {
            if (step == 1) tree.bar->SetBounds(bounds.Left, bounds.Top, bounds.Width(), height);
            else r.change(*tree.bar);
            vcl::Application->ProcessMessages();
            if (paintAll) {
                vcl::TCustomControl::InvalidateAll();
                tree.form->repaint();
            }
            shown.push_back(tree.Screen());
        }
        return shown;
    };
    const std::vector<QImage> resized = run(false), painted = run(true);
    ASSERT_EQ(resized.size(), painted.size());
    for (size_t n = 0; n < resized.size(); ++n) {
        ASSERT_FALSE(resized[n].isNull());
        ASSERT_EQ(resized[n].size(), painted[n].size());
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < resized[n].height(); ++y)
            for (int x = 0; x < resized[n].width(); ++x)
                if (resized[n].pixel(x, y) != painted[n].pixel(x, y) && differing++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(differing, 0) << "after step " << n << ": first at (" << firstX << ", " << firstY << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizedPixels, ::testing::ValuesIn(Resizes), CaseName<Resize>);

}  // namespace
}  // namespace layout_tests

// A bar that is resized shows what painting the whole form anew shows: however Qt is given
// the moves of the groups (their pixels scrolled, or their places marked for the paint that
// the bar's own resize brings), the window ends with the same pixels. And a resize that lays
// out only the groups it changed leaves every control where a layout of everything would.

#include <QEvent>
#include <algorithm>
#include <functional>
#include <memory>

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
        QPoint first;
        const int differing = testing_support::DifferingPixels(resized[n], painted[n], &first);
        EXPECT_EQ(differing, 0) << "after step " << n << ": first at (" << first.x() << ", " << first.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizedPixels, ::testing::ValuesIn(Resizes), CaseName<Resize>);

// A group that nothing changed is not laid out again: after any sequence of layouts every
// group, button and shown arrow stands as in a bar built at the end state and laid out once.
struct Relayout {
    const char* name;
    std::vector<int> buttons;  // per group
    int height;                // of the form, before the changes
    std::function<void(Tree&)> setup;   // run on both bars
    std::function<void(Tree&)> change;  // then on the first only
    int finalHeight;                    // the second bar's form
};
void PrintTo(const Relayout& r, std::ostream* os) { *os << r.name; }

void FormHeight(Tree& t, int height) { t.form->SetBounds(0, 0, 400, height); }

const Relayout Relayouts[] = {
    // The expanded group exactly a header tall: expanding another changes no height.
    {"SwitchAtHeaderHeight", {3, 4, 4}, 64, [](Tree&) {}, [](Tree& t) { t.bar->SetActive(t.groups[1]); }, 64},
    {"NoneExpandedAtHeaderHeight", {3, 4, 4}, 64, [](Tree&) {}, [](Tree& t) { t.bar->SetActive(nullptr); }, 64},
    {"ShorterAndBack", {5, 5, 5}, 200, [](Tree&) {}, [](Tree& t) { FormHeight(t, 180); FormHeight(t, 200); }, 200},
    {"TallerUntilNothingOverflows", {5, 2, 2}, 150, [](Tree&) {}, [](Tree& t) { FormHeight(t, 400); }, 400},
    {"ScrolledGroupCollapsed",
     {6, 6, 2},
     200,
     [](Tree& t) {
         t.groups[0]->ScrollDown();
         t.groups[0]->ScrollDown();
     },
     [](Tree& t) {
         t.bar->SetActive(t.groups[1]);
         FormHeight(t, 160);
         t.bar->SetActive(t.groups[0]);
     },
     160},
    {"ArrowHiddenByCode", {6, 3}, 150, [](Tree&) {}, [](Tree& t) {
         t.groups[0]->ScrollDownArrow()->Hide();
         FormHeight(t, 130);
     }, 130},
};

class RelayoutTest : public ::testing::TestWithParam<Relayout> {};

TEST_P(RelayoutTest, EveryControlStandsAsInABarLaidOutOnce) {
    const Relayout& r = GetParam();
    const auto build = [&](int height) {
        auto tree = std::make_unique<Tree>(static_cast<int>(r.buttons.size()), height);
        for (size_t g = 0; g < r.buttons.size(); ++g) tree->AddButtons(tree->groups[g], r.buttons[g]);
        r.setup(*tree);
        return tree;
    };
    const std::unique_ptr<Tree> changed = build(r.height);
    r.change(*changed);
    const std::unique_ptr<Tree> fresh = build(r.finalHeight);
    const auto active = std::find(changed->groups.begin(), changed->groups.end(), changed->bar->ActiveGroup());
    if (active == changed->groups.end()) fresh->bar->SetActive(nullptr);
    else if (active != changed->groups.begin())
        fresh->bar->SetActive(fresh->groups[static_cast<size_t>(active - changed->groups.begin())]);
    for (size_t g = 0; g < r.buttons.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        const ombrel::TOmbrelGroup *a = changed->groups[g], *b = fresh->groups[g];
        EXPECT_EQ(BoxOf(a), BoxOf(b));
        EXPECT_EQ(a->TopIndex(), b->TopIndex());
        ASSERT_EQ(a->ControlCount(), b->ControlCount());
        for (int i = 0; i < a->ControlCount(); ++i) {
            SCOPED_TRACE(std::string(a->Controls(i)->ClassName()) + " " + std::to_string(i));
            EXPECT_EQ(std::string(a->Controls(i)->ClassName()), b->Controls(i)->ClassName());
            EXPECT_EQ(a->Controls(i)->Visible(), b->Controls(i)->Visible());
            // A hidden down arrow keeps the place it last had, as it always has.
            if (b->Controls(i)->Visible()) EXPECT_EQ(BoxOf(a->Controls(i)), BoxOf(b->Controls(i)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RelayoutTest, ::testing::ValuesIn(Relayouts), CaseName<Relayout>);

}  // namespace
}  // namespace layout_tests

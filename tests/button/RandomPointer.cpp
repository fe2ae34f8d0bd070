// Long random sequences of pointer events on a button, checked after every step against a
// small model written from the pointer-state table: the state, the outline's pixels and the
// clicks. Fixed seeds. Runs on screen also let Qt paint after every step with no spare
// surfaces kept, so the button gives its surface up and paints it anew whenever it may.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <random>

#include "button/ButtonFixture.h"
#include "support/Campaign.h"

namespace button_test {
namespace {

// The table, and the platform's click rule, as a model.
struct Model {
    bool Hot = false, Pressed = false;
    Look Outline = Look::Erased;  // what the outline square shows; a paint shows it erased
    bool ClickPending = false;
    int Clicks = 0;

    void MoveIn() { Outline = Pressed ? Look::Pressed : Look::Raised, Hot = true; }
    void MoveOut() { Outline = Look::Erased, Hot = false; }
    void Press(Mouse m) {
        if (m == Mouse::Left) ClickPending = true;
        if (Hot) Outline = Look::Pressed, Pressed = true;
    }
    void Release(Mouse m, bool overButton) {
        Outline = Pressed ? Look::Raised : Look::Erased;
        Pressed = false;
        if (m == Mouse::Left) {
            if (ClickPending && overButton) ++Clicks;
            ClickPending = false;
        }
    }
    void Leave() { Outline = Look::Erased, Hot = Pressed = false; }
    void Repaint() { Outline = Look::Erased; }
};

struct PointerRun {
    unsigned Seed;
    int Width;
    bool OnScreen = false;
};
void PrintTo(const PointerRun& r, std::ostream* os) {
    *os << "seed " << r.Seed << " width " << r.Width << (r.OnScreen ? " on screen" : "");
}

class RandomPointerTest : public ::testing::TestWithParam<PointerRun> {};

TEST_P(RandomPointerTest, FollowsTheTableAfterEveryStep) {
    const PointerRun& run = GetParam();
    std::mt19937 rng(run.Seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::optional<testing_support::ScopedSpareBudget> noSpares;
    if (run.OnScreen) noSpares.emplace(0);
    Scene s(run.Width);
    if (run.OnScreen) {
        s.form->SetBounds(0, 0, run.Width + 40, 200);
        s.form->Show();
    }
    auto letQtPaint = [&] {
        if (!run.OnScreen) return;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    letQtPaint();
    ombrel::TOmbrelButton& b = *s.button;
    const int w = b.Width(), h = b.Height(), mid = w / 2;
    s.button->SetCaption("Caption");
    b.Repaint();
    // Everything off the outline path must stay as the paint left it.
    const QImage painted = b.Surface();
    Model model;
    int clicks = 0;
    b.OnClick = [&](vcl::TComponent*) { ++clicks; };

    int givenUp = 0;  // steps after which the button held no surface
    auto inZone = [&](int x, int y) { return x >= mid - 20 && x < mid + 20 && y >= 0 && y < h; };
    for (int step = 0; step < 3000; ++step) {
        std::string what;
        switch (pick(0, 9)) {
            case 0: case 1: {
                const int x = pick(mid - 20, mid + 19), y = pick(0, h - 1);
                Move(b, x, y);
                model.MoveIn();
                what = "move in";
                break;
            }
            case 2: case 3: {
                int x, y;
                do x = pick(-40, w + 40), y = pick(-20, h + 20);
                while (inZone(x, y));
                Move(b, x, y);
                model.MoveOut();
                what = "move out";
                break;
            }
            case 4: case 5: {
                const Mouse m = static_cast<Mouse>(pick(0, 2));
                Press(b, m, pick(0, w - 1), pick(0, h - 1));
                model.Press(m);
                what = std::string("press ") + MouseName(m);
                break;
            }
            case 6: case 7: {
                const Mouse m = static_cast<Mouse>(pick(0, 2));
                const int x = pick(-10, w + 10), y = pick(-10, h + 10);
                Release(b, m, x, y);
                model.Release(m, x >= 0 && y >= 0 && x < w && y < h);
                what = std::string("release ") + MouseName(m);
                break;
            }
            case 8:
                Leave(b);
                model.Leave();
                what = "leave";
                break;
            default:
                b.Repaint();
                model.Repaint();
                what = "repaint";
                break;
        }
        letQtPaint();
        givenUp += !b.HoldsSurface();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ASSERT_EQ(b.Hot(), model.Hot);
        ASSERT_EQ(b.Pressed(), model.Pressed);
        ASSERT_TRUE(ShowsLook(b, model.Outline));
        ASSERT_EQ(clicks, model.Clicks);
        if (step % 16 == 0) {
            ASSERT_TRUE(OnlyPathChanged(b, painted));
        }
    }
    if (run.OnScreen && !testing_support::IsCampaignSeed(run.Seed)) {
        EXPECT_GT(givenUp, 100) << "the run gave the surface up now and then";
    }
}

std::vector<PointerRun> PointerRuns() {
    std::vector<PointerRun> runs{{1, 100},    {99, 100},      {4242, 99},        {7, 30},
                                 {123456, 36}, {5, 100, true}, {31337, 36, true}};
    // A campaign's seeds go through the widths and both ways of painting in turn.
    const int widths[] = {100, 99, 36, 30};
    int i = 0;
    for (unsigned seed : testing_support::CampaignSeeds()) {
        runs.push_back({seed, widths[i % 4], i % 2 == 1});
        ++i;
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPointerTest, ::testing::ValuesIn(PointerRuns()),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.Seed) + "Width" +
                                    std::to_string(info.param.Width) + (info.param.OnScreen ? "OnScreen" : "");
                         });

}  // namespace
}  // namespace button_test

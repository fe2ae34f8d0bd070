// The pointer moving on inside the hot zone, or outside it, asks for the outline the surface
// already shows: nothing is drawn and nothing is sent. Whatever touched the surface since,
// and any other look, width or colour, draws the path again.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "ButtonFixture.h"

namespace button_test {
namespace {

// Moves that ask for the look the last move drew, and what the pen shows after them.
TEST(StandingOutline, AMoveAskingForTheDrawnLookLeavesTheSurfaceAlone) {
    Scene s;
    ombrel::TOmbrelButton& b = *s.button;
    const int x1 = b.Width() / 2 - 18;
    struct Case {
        const char* name;
        int x, y;
        Look look;
        vcl::TColor pen;
    };
    const Case cases[] = {
        {"in", 50, 20, Look::Raised, vcl::clBlack},
        {"out", 10, 20, Look::Erased, BarColor},
    };
    for (const Case& c : cases) {
        Move(b, c.x, c.y);
        ASSERT_TRUE(ShowsLook(b, c.look)) << c.name;
        const qint64 key = b.Surface().cacheKey();
        b.Canvas()->Pen()->SetColor(Marker);
        b.Canvas()->MoveTo(0, 0);
        Move(b, c.x + 3, c.y + 30);
        EXPECT_EQ(b.Surface().cacheKey(), key) << c.name << ": nothing drawn";
        EXPECT_TRUE(ShowsLook(b, c.look)) << c.name;
        EXPECT_EQ(b.Canvas()->Pen()->Color(), c.pen) << c.name << ": the pen as the path leaves it";
        EXPECT_EQ(b.Canvas()->PenPos().X, x1) << c.name;
        EXPECT_EQ(b.Canvas()->PenPos().Y, 38) << c.name;
    }
}

// Anything between the two moves that changes what the path would need draws it again.
struct Between {
    const char* name;
    std::function<void(Scene&)> change;
};
void PrintTo(const Between& b, std::ostream* os) { *os << b.name; }

const Between Changes[] = {
    {"APixelOfThePathMarked", [](Scene& s) { s.button->Canvas()->SetPixel(s.button->Width() / 2 - 18, 20, Marker); }},
    {"APaintCycle", [](Scene& s) { s.button->Repaint(); }},
    // Not painted yet: only the erasing path takes the new colour.
    {"TheBarsColour", [](Scene& s) { s.bar->SetColor(s.bar->Color() == 0x204060 ? 0x406080 : 0x204060); }},
};

class StandingOutlineRedrawn : public testing::TestWithParam<Between> {};

TEST_P(StandingOutlineRedrawn, ThePathIsDrawnAgain) {
    const Between& between = GetParam();
    Scene s;
    ombrel::TOmbrelButton& b = *s.button;
    Move(b, 50, 20);
    ASSERT_TRUE(ShowsLook(b, Look::Raised));
    between.change(s);
    Move(b, 52, 22);
    EXPECT_TRUE(ShowsLook(b, Look::Raised));

    Move(b, 10, 20);
    between.change(s);
    Move(b, 12, 22);
    for (const PathPixel& p : OutlinePath(b.Width()))
        ASSERT_EQ(testing_support::PixelAt(b, p.X, p.Y), vcl::ColorToRGB(s.bar->Color())) << p.X << "," << p.Y;
}

INSTANTIATE_TEST_SUITE_P(Changes, StandingOutlineRedrawn, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<Between>& info) { return std::string(info.param.name); });

// Pressed and raised are different looks of one path: each is drawn when asked for.
TEST(StandingOutline, PressAndReleaseChangeTheLook) {
    Scene s;
    ombrel::TOmbrelButton& b = *s.button;
    Move(b, 50, 20);
    Press(b, Mouse::Left, 50, 20);
    EXPECT_TRUE(ShowsLook(b, Look::Pressed));
    Move(b, 51, 21);
    EXPECT_TRUE(ShowsLook(b, Look::Pressed));
    Release(b, Mouse::Left, 51, 21);
    EXPECT_TRUE(ShowsLook(b, Look::Raised));
    Move(b, 52, 22);
    EXPECT_TRUE(ShowsLook(b, Look::Raised));
}

}  // namespace
}  // namespace button_test

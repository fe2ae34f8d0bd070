// The button's half of the layout gate: stray bounds are refused, a new Top re-sorts the group.

#include <gtest/gtest.h>

#include "button/ButtonFixture.h"

namespace button_test {
namespace {

struct Box {
    int Left, Top, Width, Height;
    friend bool operator==(const Box&, const Box&) = default;
};
void PrintTo(const Box& b, std::ostream* os) { *os << "(" << b.Left << ", " << b.Top << ") " << b.Width << "x" << b.Height; }
Box BoxOf(const vcl::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// Three buttons B0, B1, B2 in slots at tops 25, 85 and 145 of an expanded group.
struct Column : Scene {
    Column() {
        buttons = {button, AddButton(), AddButton()};
        for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetName("B" + std::to_string(i));
    }
    std::string Order() const {
        std::string out;
        for (int i = 0; i < group->ButtonCount(); ++i) out += group->GetButton(i)->Name() + " ";
        return out;
    }
    std::vector<ombrel::TOmbrelButton*> buttons;
};

struct Request {
    const char* Name;
    int Which;
    Box Asked;
    std::vector<std::string> Orders;  // the slot orders that may result
};
void PrintTo(const Request& r, std::ostream* os) { *os << r.Name; }

const Request Requests[] = {
    {"SameTopOtherLeft", 1, {5, 85, 100, 60}, {"B0 B1 B2 "}},
    {"SameTopOtherWidth", 1, {1, 85, 70, 60}, {"B0 B1 B2 "}},
    {"SameTopOtherHeight", 1, {1, 85, 100, 10}, {"B0 B1 B2 "}},
    {"SameBounds", 2, {1, 145, 100, 60}, {"B0 B1 B2 "}},
    {"TopAboveTheFirst", 1, {1, 0, 100, 60}, {"B1 B0 B2 "}},
    {"TopBelowTheLast", 0, {1, 200, 100, 60}, {"B1 B2 B0 "}},
    {"TopBetweenWithOtherSize", 2, {7, 50, 10, 10}, {"B0 B2 B1 "}},
    {"NegativeTop", 2, {1, -100, 100, 60}, {"B2 B0 B1 "}},
    {"TopEqualToAnotherButtons", 2, {1, 85, 100, 60}, {"B0 B1 B2 ", "B0 B2 B1 "}},
};

class OutsideBoundsTest : public ::testing::TestWithParam<Request> {};

TEST_P(OutsideBoundsTest, EndsInTheSlotItsTopRanksIt) {
    const Request& r = GetParam();
    Column c;
    ASSERT_EQ(c.Order(), "B0 B1 B2 ");
    const Box a = r.Asked;
    c.buttons[r.Which]->SetBounds(a.Left, a.Top, a.Width, a.Height);
    EXPECT_NE(std::find(r.Orders.begin(), r.Orders.end(), c.Order()), r.Orders.end()) << c.Order();
    // Whatever was asked, every button ends with the bounds the group's layout gives its slot.
    for (int i = 0; i < c.group->ButtonCount(); ++i)
        EXPECT_EQ(BoxOf(*c.group->GetButton(i)), (Box{1, 25 + 60 * i, 100, 60})) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Requests, OutsideBoundsTest, ::testing::ValuesIn(Requests),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ButtonBounds, TopPropertyReordersToo) {
    Column c;
    c.buttons[0]->SetTop(150);
    EXPECT_EQ(c.Order(), "B1 B2 B0 ");
    EXPECT_EQ(c.buttons[0]->Top(), 145);
}

// A button that belongs to no group takes any bounds, negative ones included.
TEST(ButtonBounds, WithoutAGroupAnyBoundsAreTaken) {
    Column c;
    ombrel::TOmbrelButton* b = c.buttons[1];
    b->SetParent(nullptr);
    ASSERT_EQ(b->Group(), nullptr);
    EXPECT_EQ(c.Order(), "B0 B2 ");
    for (Box box : {Box{3, 4, 5, 6}, Box{3, 4, 50, 6}, Box{-7, -8, -9, -10}}) {
        b->SetBounds(box.Left, box.Top, box.Width, box.Height);
        EXPECT_EQ(BoxOf(*b), box);
    }
    auto* loose = new ombrel::TOmbrelButton(c.form);
    loose->SetBounds(10, 20, 30, 40);
    EXPECT_EQ(BoxOf(*loose), (Box{10, 20, 30, 40}));
}

// A button scrolled out of view stands at -100; moving it below the others sorts it last.
TEST(ButtonBounds, ScrolledOutButtonMovedFromOutside) {
    Column c;
    c.group->ScrollDown();
    ASSERT_EQ(BoxOf(*c.buttons[0]), (Box{-100, -100, -100, -100}));
    c.buttons[0]->SetTop(1000);
    EXPECT_EQ(c.Order(), "B1 B2 B0 ");
    EXPECT_EQ(c.group->TopIndex(), 1);
    EXPECT_EQ(BoxOf(*c.buttons[1]), (Box{-100, -100, -100, -100}));
    EXPECT_EQ(BoxOf(*c.buttons[2]), (Box{1, 25, 100, 60}));
    EXPECT_EQ(BoxOf(*c.buttons[0]), (Box{1, 85, 100, 60}));
}

}  // namespace
}  // namespace button_test

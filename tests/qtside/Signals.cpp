// The signals that go with the bar's events: when they are sent, relative to the frames of a
// slide and to OnClick, and what they carry.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

using namespace vcl;
using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

namespace {

// A shown form with a docked bar of three groups G0, G1, G2 (G0 expanded) that logs the bar's
// signals and every frame of a slide, in order.
class BarSignals : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 240);
        bar = new TOmbrel(form);
        bar->SetParent(form);
        QObject::connect(bar, &TOmbrel::activeGroupChanged, [this](TOmbrelGroup* g) {
            // Laid out for the new group by the time it is heard.
            const bool laidOut = g && g->Height() == bar->Height() - (bar->GroupCount() - 1) * 20 - 4;
            log.push_back("changed " + NameOf(g) + (laidOut && !bar->Scrolling() ? "" : " early"));
        });
        QObject::connect(bar, &TOmbrel::switchStarted, [this](TOmbrelGroup* from, TOmbrelGroup* to) {
            log.push_back("started " + NameOf(from) + " " + NameOf(to));
        });
        QObject::connect(bar, &TOmbrel::switchFinished,
                         [this](TOmbrelGroup* g) { log.push_back("finished " + NameOf(g)); });
        for (int i = 0; i < 3; ++i) {
            auto* g = new TOmbrelGroup(form);
            g->SetName("G" + std::to_string(i));
            g->SetParent(bar);
            groups.push_back(g);
        }
        form->Show();
        Application->ProcessMessages();
        log.clear();
    }
    void TearDown() override {
        Application->OnMessagesProcessed = nullptr;
        delete form;
    }
    void LogFrames() {
        Application->OnMessagesProcessed = [this] {
            if (bar->Scrolling() && (log.empty() || log.back() != "frame")) log.push_back("frame");
        };
    }
    static std::string NameOf(TOmbrelGroup* g) { return g ? g->Name() : "none"; }

    TForm* form = nullptr;
    TOmbrel* bar = nullptr;
    std::vector<TOmbrelGroup*> groups;
    std::vector<std::string> log;  // consecutive frames count as one entry
};

TEST_F(BarSignals, SwitchIsAnnouncedAroundItsFramesAndTheChangeAfterTheFinalLayout) {
    LogFrames();
    bar->SetActive(groups[2]);
    EXPECT_EQ(log, (std::vector<std::string>{"started G0 G2", "frame", "finished G2", "changed G2"}));
}

// A switch started from a frame of another one: both are announced, the expanded-group
// change once, when the outer switch has ended.
TEST_F(BarSignals, ANestedSwitchIsAnnouncedOnceWhenTheOuterEnds) {
    bool nested = false;
    Application->OnMessagesProcessed = [&] {
        if (!nested && bar->Scrolling()) {
            nested = true;
            bar->SetActive(groups[1]);
        }
    };
    bar->SetActive(groups[2]);
    ASSERT_TRUE(nested);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "started G0 G2");
    EXPECT_EQ(log.back(), "changed " + NameOf(bar->ActiveGroup()));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("changed", 0) == 0; }),
              1);
}

TEST_F(BarSignals, MembershipChangesOfTheExpandedGroupAreAnnounced) {
    delete groups[0];
    EXPECT_EQ(log, (std::vector<std::string>{"changed G1"}));
    log.clear();
    groups[2]->SetParent(nullptr);  // not the expanded one: nothing changes
    EXPECT_TRUE(log.empty());
    bar->SetActive(bar->ActiveGroup());  // the same group: no switch
    EXPECT_TRUE(log.empty());
}

TEST(BarSignalsEmpty, TheFirstGroupToJoinIsAnnounced) {
    TForm form;
    auto* bar = new TOmbrel(&form);
    std::vector<TOmbrelGroup*> heard;
    QObject::connect(bar, &TOmbrel::activeGroupChanged, [&](TOmbrelGroup* g) { heard.push_back(g); });
    auto* first = new TOmbrelGroup(bar);
    new TOmbrelGroup(bar);
    EXPECT_EQ(heard, std::vector<TOmbrelGroup*>{first});
}

// clicked() comes right after OnClick and for exactly the clicks that fire it.
struct PointerCase {
    const char* Label;
    Qt::MouseButton Button;
    QPoint Press, Release;
    bool Clicks;
};

class ButtonClicked : public ::testing::TestWithParam<PointerCase> {};

TEST_P(ButtonClicked, ComesExactlyWithOnClick) {
    TForm form;
    form.SetBounds(0, 0, 300, 300);
    auto* bar = new TOmbrel(&form);
    bar->SetParent(&form);
    auto* button = new TOmbrelButton(new TOmbrelGroup(bar));
    form.Show();
    Application->ProcessMessages();
    std::vector<std::string> heard;
    button->OnClick = TNotifyEvent([&](TComponent*) { heard.push_back("OnClick"); });
    QObject::connect(button, &TOmbrelButton::clicked, [&] { heard.push_back("clicked"); });
    QTest::mousePress(button, GetParam().Button, Qt::NoModifier, GetParam().Press);
    QTest::mouseRelease(button, GetParam().Button, Qt::NoModifier, GetParam().Release);
    const std::vector<std::string> both{"OnClick", "clicked"}, signalOnly{"clicked"}, none;
    EXPECT_EQ(heard, GetParam().Clicks ? both : none);

    // Without a handler the click is still heard.
    button->OnClick = TNotifyEvent();
    heard.clear();
    QTest::mousePress(button, GetParam().Button, Qt::NoModifier, GetParam().Press);
    QTest::mouseRelease(button, GetParam().Button, Qt::NoModifier, GetParam().Release);
    EXPECT_EQ(heard, GetParam().Clicks ? signalOnly : none);
}

INSTANTIATE_TEST_SUITE_P(Pointer, ButtonClicked,
                         ::testing::Values(PointerCase{"PressAndReleaseOnIt", Qt::LeftButton, {50, 20}, {50, 25}, true},
                                           PointerCase{"ReleasedOutside", Qt::LeftButton, {50, 20}, {50, 90}, false},
                                           PointerCase{"RightButton", Qt::RightButton, {50, 20}, {50, 20}, false}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST(ButtonClickedLifetime, AHandlerThatFreesTheButtonEndsTheClick) {
    TForm form;
    auto* bar = new TOmbrel(&form);
    bar->SetParent(&form);
    auto* button = new TOmbrelButton(new TOmbrelGroup(bar));
    form.Show();
    Application->ProcessMessages();
    int heard = 0;
    QObject::connect(button, &TOmbrelButton::clicked, [&] { ++heard; });
    button->OnClick = TNotifyEvent([&](TComponent*) { delete button; });
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, {50, 20});
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, {50, 20});
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(form.findChild<TOmbrelButton*>(), nullptr);
}

TEST(GroupTopIndex, EveryChangeOfTheScrollPositionIsAnnounced) {
    TForm form;
    form.SetBounds(0, 0, 300, 150);
    auto* bar = new TOmbrel(&form);
    bar->SetParent(&form);
    auto* group = new TOmbrelGroup(bar);
    std::vector<TOmbrelButton*> buttons;
    for (int i = 0; i < 4; ++i) buttons.push_back(new TOmbrelButton(group));
    std::vector<int> heard;
    QObject::connect(group, &TOmbrelGroup::topIndexChanged, [&](int top) {
        EXPECT_EQ(group->TopIndex(), top);
        EXPECT_FALSE(group->Updating());
        heard.push_back(top);
    });
    group->ScrollDown();
    group->ScrollDown();
    group->ScrollUp();
    group->ScrollUp();
    group->ScrollUp();  // at the top: no change
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1, 0}));
    heard.clear();
    for (int i = 0; i < 3; ++i) group->ScrollDown();
    delete buttons[3];  // the position moves back with the last button
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(group->property("TopIndex").toInt(), 2);
}

}  // namespace

// What the messages processed between two frames may do to a running switch: a nested switch
// from a press, a size message, groups removed or destroyed, the bar or the form destroyed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "animation/SwitchFixture.h"

namespace animation_test {
namespace {

using ombrel::TOmbrelGroup;

// Queues a left press on the group's header; the next frame's message processing delivers it.
void PostPress(TOmbrelGroup* group) {
    QCoreApplication::postEvent(group, new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// ---- A nested switch from a press processed between frames --------------------------------

struct NestedCase {
    const char* Name;
    int Groups, From, To;
    int PressAfterFrame;  // the press is posted at the end of this frame
    int Pressed;          // the group pressed
};
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.Name; }

const NestedCase NestedCases[] = {
    {"OnAGroupInBetween", 4, 0, 3, 2, 1},
    {"OnTheTarget", 4, 0, 3, 4, 3},
    {"OnAGroupBelowTheRange", 5, 3, 1, 3, 4},
    {"DuringAnUpwardSwitch", 4, 3, 0, 1, 2},
    {"InTheLastFrame", 3, 0, 2, 8, 1},
};

class NestedSwitchTest : public SwitchTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedSwitchTest, RunsCompleteThenTheOuterFramesAreRefused) {
    const NestedCase& c = GetParam();
    Build(c.Groups);
    bar->SetActive(groups[c.From]);
    const auto outer = ExpectedFrames(Layout(), c.From, c.To, bar->Width());
    ASSERT_GT(static_cast<int>(outer.size()), c.PressAfterFrame + 1);

    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == c.PressAfterFrame) PostPress(groups[c.Pressed]);
    };
    bar->SetActive(groups[c.To]);

    const auto& frames = recorder.Frames();
    const size_t k = static_cast<size_t>(c.PressAfterFrame) + 1;
    // The outer run up to the press, as if nothing had happened.
    for (size_t n = 0; n < k; ++n) EXPECT_EQ(frames[n].Groups, outer[n]) << "outer frame " << n;
    // The press arrives in frame k, after that frame placed the groups: the nested run starts
    // from those bounds, the old group's height there giving its travel.
    const auto nested = ExpectedFrames(outer[k], c.From, c.Pressed, bar->Width());
    ASSERT_FALSE(nested.empty());
    ASSERT_GE(frames.size(), k + nested.size());
    for (size_t n = 0; n < nested.size(); ++n) {
        EXPECT_EQ(frames[k + n].Groups, nested[n]) << "nested frame " << n;
        EXPECT_EQ(frames[k + n].Active, groups[c.From]);
    }
    // Then the nested target is expanded and laid out, and every remaining outer frame is
    // refused by the gate but still processes messages.
    std::vector<Bounds> pressedLayout;
    {
        int y = 2;
        for (int i = 0; i < c.Groups; ++i) {
            const int h = i == c.Pressed ? 200 - (c.Groups - 1) * 20 - 4 : 20;
            pressedLayout.push_back({2, y, 96, h});
            y += h;
        }
    }
    ASSERT_EQ(frames.size(), k + nested.size() + (outer.size() - k));
    for (size_t n = k + nested.size(); n < frames.size(); ++n) {
        EXPECT_EQ(frames[n].Groups, pressedLayout) << "refused outer frame " << n;
        EXPECT_EQ(frames[n].Active, groups[c.Pressed]);
        EXPECT_FALSE(frames[n].Updating);
        EXPECT_FALSE(frames[n].Scrolling);
        for (bool sliding : frames[n].Sliding) EXPECT_FALSE(sliding);
    }
    // The group of the first switch ends up expanded.
    EXPECT_EQ(bar->ActiveGroup(), groups[c.To]);
    EXPECT_EQ(Layout(), FinalLayout(*bar));
    EXPECT_FALSE(bar->Updating());
    EXPECT_FALSE(bar->Scrolling());
}

INSTANTIATE_TEST_SUITE_P(Press, NestedSwitchTest, ::testing::ValuesIn(NestedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SwitchTest, PressOnTheOldExpandedGroupBetweenFramesDoesNothing) {
    Build(3);
    const auto want = ExpectedFrames(Layout(), 0, 2, bar->Width());
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 3) PostPress(groups[0]);
    };
    bar->SetActive(groups[2]);
    ASSERT_EQ(recorder.Frames().size(), want.size());
    for (size_t n = 0; n < want.size(); ++n) EXPECT_EQ(recorder.Frames()[n].Groups, want[n]) << "frame " << n;
    EXPECT_EQ(bar->ActiveGroup(), groups[2]);
}

// ---- A size message between frames ----------------------------------------------------------

TEST_F(SwitchTest, SizeMessageLaysOutWithTheOldGroupAndRefusesTheRest) {
    Build(3);
    const auto want = ExpectedFrames(Layout(), 0, 2, bar->Width());
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 4) form->SetBounds(form->Left(), form->Top(), form->Width(), 260);
    };
    bar->SetActive(groups[2]);

    const auto& frames = recorder.Frames();
    ASSERT_EQ(frames.size(), want.size()) << "the remaining frames still process messages";
    for (size_t n = 0; n <= 4; ++n) EXPECT_EQ(frames[n].Groups, want[n]) << "frame " << n;
    const std::vector<Bounds> resized = {{2, 2, 96, 216}, {2, 218, 96, 20}, {2, 238, 96, 20}};
    for (size_t n = 5; n < frames.size(); ++n) {
        EXPECT_EQ(frames[n].Groups, resized) << "frame " << n;
        EXPECT_FALSE(frames[n].Updating);
        EXPECT_TRUE(frames[n].Scrolling);
    }
    EXPECT_EQ(bar->Height(), 260);
    EXPECT_EQ(bar->ActiveGroup(), groups[2]);
    EXPECT_EQ(Layout(), (std::vector<Bounds>{{2, 2, 96, 20}, {2, 22, 96, 20}, {2, 42, 96, 216}}));
}

TEST_F(SwitchTest, ClosingTheFormBetweenFramesLetsTheRunFinish) {
    Build(3);
    const auto want = ExpectedFrames(Layout(), 0, 2, bar->Width());
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 2) form->close();
    };
    bar->SetActive(groups[2]);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(recorder.Frames().size(), want.size());
    EXPECT_EQ(recorder.Frames().back().Groups, want.back());
    EXPECT_EQ(bar->ActiveGroup(), groups[2]);
    EXPECT_EQ(Layout(), FinalLayout(*bar));
}

// A window closed through Qt (the user's close button) between frames is no longer Visible, and
// Show() brings it back.
TEST_F(SwitchTest, FormClosedBetweenFramesCanBeShownAgain) {
    Build(3);
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 2) form->close();
    };
    bar->SetActive(groups[2]);
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(form->isVisible());
}

// ---- Membership and lifetime changes between frames -----------------------------------------

// What the change does; it runs at the end of the third frame.
struct Scene {
    vcl::TForm* Form;
    ombrel::TOmbrel* Bar;
    std::vector<TOmbrelGroup*>& Groups;
    TOmbrelGroup* Loose;  // a group that belongs to no bar
};
struct Change {
    const char* Name;
    int Groups, From, To;  // the switch under way; -1 is the loose group
    std::function<void(Scene&)> Apply;
    const char* Expanded;  // the group expanded afterwards, "" for none
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.Name; }

const Change Changes[] = {
    {"TargetTakenFromTheBar", 4, 0, 3, [](Scene& s) { s.Groups[3]->SetParent(nullptr); }, "G0"},
    {"TargetTakenWithGroupsBelowIt", 5, 0, 3, [](Scene& s) { s.Groups[3]->SetParent(nullptr); }, "G0"},
    {"TargetMovedToTheForm", 4, 3, 0, [](Scene& s) { s.Groups[0]->SetParent(s.Form); }, "G3"},
    {"TargetDestroyed", 4, 0, 3, [](Scene& s) { delete s.Groups[3]; }, "G0"},
    {"OldExpandedTakenFromTheBar", 4, 1, 3, [](Scene& s) { s.Groups[1]->SetParent(nullptr); }, "G3"},
    {"OldExpandedDestroyed", 4, 3, 1, [](Scene& s) { delete s.Groups[3]; }, "G1"},
    {"GroupInBetweenDestroyed", 4, 0, 3, [](Scene& s) { delete s.Groups[1]; }, "G3"},
    {"LastGroupsDestroyed", 4, 0, 3,
     [](Scene& s) {
         delete s.Groups[3];
         delete s.Groups[2];
     },
     "G0"},
    {"EveryGroupTaken", 3, 2, 0,
     [](Scene& s) {
         for (auto* g : s.Groups) g->SetParent(nullptr);
     },
     ""},
    {"GroupAdded", 3, 0, 2,
     [](Scene& s) {
         auto* extra = new TOmbrelGroup(s.Form);
         extra->SetParent(s.Bar);
     },
     "G2"},
    {"UnlistedTargetDestroyed", 4, 3, -1, [](Scene& s) { delete s.Loose; }, "G3"},
    {"UnlistedExpandedGroupDestroyed", 4, -1, 2, [](Scene& s) { delete s.Loose; }, "G2"},
    {"ExpandedGroupClearedFromCode", 4, 0, 3, [](Scene& s) { s.Bar->SetActive(nullptr); }, "G3"},
    {"UnlistedTargetJoinsTheBar", 4, 3, -1, [](Scene& s) { s.Loose->SetParent(s.Bar); }, "Loose"},
};

class ChangeBetweenFramesTest : public SwitchTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeBetweenFramesTest, EndsCleanlyWithTheBarConsistent) {
    const Change& c = GetParam();
    Build(c.Groups);
    auto* loose = new TOmbrelGroup(form);
    loose->SetName("Loose");
    loose->SetBounds(2, 2, 96, 136);  // an expanded group's height, so that it has travel
    bar->SetActive(c.From < 0 ? loose : groups[c.From]);
    std::vector<vcl::TGuard<TOmbrelGroup>> everyone;
    for (auto* g : groups) everyone.emplace_back(g);
    everyone.emplace_back(loose);

    std::vector<Bounds> afterChange;
    int changedAt = -1;
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (n == 2) {
            Scene scene{form, bar, groups, loose};
            c.Apply(scene);
            changedAt = n;
            for (auto& g : everyone) afterChange.push_back(g ? BoundsOf(*g.Get()) : Bounds{});
        } else if (changedAt >= 0) {
            // Nothing the run still does may move a group, listed or not.
            for (size_t i = 0; i < everyone.size(); ++i) {
                if (!everyone[i]) continue;
                EXPECT_EQ(BoundsOf(*everyone[i].Get()), afterChange[i]) << "frame " << n << " moved "
                                                                      << everyone[i]->Name();
            }
        }
    };
    bar->SetActive(c.To < 0 ? loose : groups[c.To]);
    ASSERT_EQ(changedAt, 2);

    const std::string expanded = bar->ActiveGroup() ? bar->ActiveGroup()->Name() : "";
    EXPECT_EQ(expanded, c.Expanded);
    // The expanded group is nil exactly when no group is listed, and listed otherwise.
    EXPECT_EQ(bar->ActiveGroup() == nullptr, bar->GroupCount() == 0);
    if (bar->GroupCount() > 0 && c.To >= 0) {
        bool listed = false;
        for (int i = 0; i < bar->GroupCount(); ++i) listed |= bar->GetGroup(i) == bar->ActiveGroup();
        EXPECT_TRUE(listed);
    }
    EXPECT_EQ(ListedBounds(*bar), FinalLayout(*bar));
    EXPECT_FALSE(bar->Updating());
    EXPECT_FALSE(bar->Scrolling());
    for (auto& g : everyone)
        if (g) {
            EXPECT_FALSE(g->Sliding()) << g->Name();
            EXPECT_EQ(g->Bar() == bar, bar->GroupCount() > 0 && [&] {
                for (int i = 0; i < bar->GroupCount(); ++i)
                    if (bar->GetGroup(i) == g.Get()) return true;
                return false;
            }()) << g->Name();
        }
}

INSTANTIATE_TEST_SUITE_P(AtTheThirdFrame, ChangeBetweenFramesTest, ::testing::ValuesIn(Changes),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bar or the form may go while a frame processes messages, also deep in a nested switch.
struct Teardown {
    const char* Name;
    bool Form;          // destroy the form (else only the bar)
    bool InNestedRun;   // destroy it from a frame of a switch that a press started
};
void PrintTo(const Teardown& t, std::ostream* os) { *os << t.Name; }

class TeardownTest : public SwitchTest, public ::testing::WithParamInterface<Teardown> {};

TEST_P(TeardownTest, TheRunStopsAndNothingIsTouchedAfterwards) {
    const Teardown& t = GetParam();
    Build(4);
    vcl::TGuard<ombrel::TOmbrel> barAlive(bar);
    int framesAfter = 0;
    bool gone = false;
    FrameRecorder recorder(bar, groups);
    recorder.OnFrame = [&](int n) {
        if (gone) {
            ++framesAfter;
            return;
        }
        if (t.InNestedRun && n == 1) PostPress(groups[1]);
        const int at = t.InNestedRun ? 4 : 2;  // frame 4 is the third frame of the nested run
        if (n != at) return;
        gone = true;
        if (t.Form) delete form;
        else delete bar;
    };
    bar->SetActive(groups[3]);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(barAlive);
    EXPECT_EQ(formAlive.Get() != nullptr, !t.Form);
    // Each interrupted run stops at once; only an outer frame's own observer call may follow.
    EXPECT_EQ(framesAfter, t.InNestedRun ? 1 : 0);
}

const Teardown Teardowns[] = {
    {"BarDestroyed", false, false},
    {"FormDestroyed", true, false},
    {"BarDestroyedInNestedRun", false, true},
    {"FormDestroyedInNestedRun", true, true},
};
INSTANTIATE_TEST_SUITE_P(BetweenFrames, TeardownTest, ::testing::ValuesIn(Teardowns),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace animation_test

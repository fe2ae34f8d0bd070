// The groups a frame of a switch moves are moved in the window's backing store as one band,
// and only what comes into view is painted; where that cannot show the right pixels (something
// shown over the band, a widget that is not the layer's in it, another ratio than 1) Qt moves
// each group as before. Either way every frame shows what painting the whole form anew shows.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/platform/widgets/BandScroll.h"
#include "support/CountingButton.h"
#include "support/Pixels.h"

namespace animation_test {
namespace {

using ombrel::TOmbrelGroup;
using testing_support::CountingButton;

// A group that leaves one of its buttons owing a paint whenever it is resized: a paint owed
// inside the frame, as the slide places the groups.
class OwingGroup : public TOmbrelGroup {
public:
    using TOmbrelGroup::TOmbrelGroup;
    vcl::TCustomControl* owes = nullptr;
    int captions = 0;
    void WndProc(vcl::TMessage& message) override {
        TOmbrelGroup::WndProc(message);
        if (message.Msg == vcl::WM_SIZE && owes) owes->Invalidate();
    }
};

enum class Extra {
    None,
    WidgetOverBand,    // a widget of the form shown over the groups' right edge
    ForeignChild,      // a plain QWidget inside a group that moves
    CaptionEachFrame,  // a moving group's button captioned anew after every frame
    OwedInsideFrame,   // a button of the opening group invalidated as its group is resized
};

struct Case {
    const char* Name;
    int Height;
    std::vector<int> Buttons;
    int From, To;
    Extra With = Extra::None;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// A shown form with a bar of captioned groups of counting buttons, `from` expanded.
struct BandTree {
    explicit BandTree(const Case& c) {
        form = new vcl::TForm(nullptr);
        form->SetBounds(0, 0, 300, c.Height);
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        for (size_t g = 0; g < c.Buttons.size(); ++g) {
            auto* group = new OwingGroup(form);
            group->SetParent(bar);
            group->SetCaption("Group " + std::to_string(g));
            groups.push_back(group);
            buttons.emplace_back();
            for (int b = 0; b < c.Buttons[g]; ++b) {
                auto* button = new CountingButton(form);
                button->SetParent(group);
                button->SetCaption("Button " + std::to_string(b));
                buttons.back().push_back(button);
            }
        }
        // The groups that move in every frame: those between the ends, and the target.
        const size_t inner = static_cast<size_t>(c.From < c.To ? c.To : c.From - 1);
        switch (c.With) {
            case Extra::None:
            case Extra::CaptionEachFrame:
                break;
            case Extra::WidgetOverBand: {
                auto* over = new QWidget(form);
                over->setAutoFillBackground(true);
                over->setPalette(QPalette(Qt::magenta));
                over->setGeometry(90, 10, 20, c.Height - 20);  // over the groups' right edge
                over->raise();
                break;
            }
            case Extra::ForeignChild: {
                auto* foreign = new QWidget(groups[inner]);
                foreign->setAutoFillBackground(true);
                foreign->setPalette(QPalette(Qt::cyan));
                foreign->setGeometry(4, 4, 12, 12);
                break;
            }
            case Extra::OwedInsideFrame:
                static_cast<OwingGroup*>(groups[static_cast<size_t>(c.To)])->owes = buttons[static_cast<size_t>(c.To)][0];
                break;
        }
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        vcl::Application->SetFramePacing(false);
        bar->SetActive(groups[static_cast<size_t>(c.From)]);
        vcl::Application->ProcessMessages();
    }
    ~BandTree() {
        vcl::Application->OnMessagesProcessed = nullptr;
        vcl::Application->SetFramePacing(true);
        delete form;
    }
    BandTree(const BandTree&) = delete;
    BandTree& operator=(const BandTree&) = delete;

    QImage Screen() const {
        const QImage* shown = testing_support::BackingImage(form);
        return shown ? shown->copy() : QImage();
    }

    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<TOmbrelGroup*> groups;
    std::vector<std::vector<CountingButton*>> buttons;
};

struct SwitchRun {
    std::vector<QImage> frames;
    long long bands = 0, moves = 0;
};

// The switch, the window's backing store read after every frame and at the end; `repaint`
// paints every control and the whole window anew first.
SwitchRun Switch(const Case& c, bool repaint) {
    BandTree tree(c);
    SwitchRun run;
    int frame = 0;
    const auto after = [&] {
        if (repaint) {
            vcl::TCustomControl::InvalidateAll();
            tree.form->repaint();
        }
        run.frames.push_back(tree.Screen());
        // Owed when the next frame starts.
        if (c.With == Extra::CaptionEachFrame) {
            const size_t moving = static_cast<size_t>(c.From < c.To ? c.To : c.From - 1);
            tree.buttons[moving][0]->SetCaption(frame % 2 ? "Odd" : "Even");
            tree.groups[moving]->SetCaption("Frame " + std::to_string(frame));
        }
        ++frame;
    };
    const long long bands = vcl::TBandScroll::BandFrames(), moves = vcl::TBandScroll::QtFrames();
    vcl::Application->OnMessagesProcessed = after;
    tree.bar->SetActive(tree.groups[static_cast<size_t>(c.To)]);
    vcl::Application->OnMessagesProcessed = nullptr;
    run.bands = vcl::TBandScroll::BandFrames() - bands;
    run.moves = vcl::TBandScroll::QtFrames() - moves;
    vcl::Application->ProcessMessages();
    if (repaint) {
        vcl::TCustomControl::InvalidateAll();
        tree.form->repaint();
    }
    run.frames.push_back(tree.Screen());
    EXPECT_EQ(tree.bar->ActiveGroup(), tree.groups[static_cast<size_t>(c.To)]);
    return run;
}

// Where the band goes wrong it shows as the first differing pixel of some frame.
void ExpectSameFrames(const SwitchRun& moved, const SwitchRun& painted) {
    ASSERT_GT(moved.frames.size(), 2u);
    ASSERT_EQ(moved.frames.size(), painted.frames.size());
    for (size_t n = 0; n < moved.frames.size(); ++n) {
        const QImage &a = moved.frames[n], &b = painted.frames[n];
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        QPoint first;
        const int differing = testing_support::DifferingPixels(a, b, &first);
        EXPECT_EQ(differing, 0) << (n + 1 == moved.frames.size() ? std::string("after the switch")
                                                                 : "frame " + std::to_string(n))
                                << ": first at (" << first.x() << ", " << first.y() << ")";
    }
}

const Case Bands[] = {
    {"DemoDownward", 400, {7, 4, 3, 3}, 0, 3},
    {"DemoUpward", 400, {7, 4, 3, 3}, 3, 0},
    {"NeighboursDownward", 400, {6, 6, 2}, 0, 1},
    {"NeighboursUpward", 400, {6, 6, 2}, 1, 0},
    {"MiddleOutDownward", 300, {3, 4, 4, 3, 2}, 1, 3},
    {"ManyGroupsEndsDownward", 520, {3, 2, 4, 1, 3, 2, 3, 2, 5}, 0, 8},
    {"ManyGroupsEndsUpward", 520, {3, 2, 4, 1, 3, 2, 3, 2, 5}, 8, 0},
    {"CaptionsEachFrameDownward", 400, {7, 4, 3, 3}, 0, 3, Extra::CaptionEachFrame},
    {"CaptionsEachFrameUpward", 400, {7, 4, 3, 3}, 3, 0, Extra::CaptionEachFrame},
    {"OwedInsideFrameDownward", 400, {7, 4, 3, 3}, 0, 3, Extra::OwedInsideFrame},
    {"OwedInsideFrameUpward", 400, {7, 4, 3, 3}, 3, 0, Extra::OwedInsideFrame},
};
const Case Fallbacks[] = {
    {"WidgetOverBandDownward", 400, {7, 4, 3, 3}, 0, 3, Extra::WidgetOverBand},
    {"WidgetOverBandUpward", 400, {7, 4, 3, 3}, 3, 0, Extra::WidgetOverBand},
    {"ForeignChildDownward", 400, {7, 4, 3, 3}, 0, 3, Extra::ForeignChild},
    {"ForeignChildUpward", 400, {7, 4, 3, 3}, 3, 0, Extra::ForeignChild},
};

bool RatioOne() { return qGuiApp->devicePixelRatio() == 1.0; }

class BandTakenTest : public ::testing::TestWithParam<Case> {};

// At ratio 1 every frame that moves groups is one band; at other ratios Qt moves them.
TEST_P(BandTakenTest, EveryFrameShowsWhatPaintingEverythingAnewShows) {
    const SwitchRun moved = Switch(GetParam(), false), painted = Switch(GetParam(), true);
    ExpectSameFrames(moved, painted);
    if (RatioOne()) {
        EXPECT_GT(moved.bands, 5);
        EXPECT_EQ(moved.moves, 0);
    } else {
        EXPECT_EQ(moved.bands, 0);
        EXPECT_GT(moved.moves, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, BandTakenTest, ::testing::ValuesIn(Bands),
                         [](const auto& info) { return std::string(info.param.Name); });

class BandRefusedTest : public ::testing::TestWithParam<Case> {};

TEST_P(BandRefusedTest, QtMovesTheGroupsAndEveryFrameShowsWhatPaintingEverythingAnewShows) {
    const SwitchRun moved = Switch(GetParam(), false), painted = Switch(GetParam(), true);
    ExpectSameFrames(moved, painted);
    EXPECT_EQ(moved.bands, 0);
    EXPECT_GT(moved.moves, 5);
}

INSTANTIATE_TEST_SUITE_P(Switches, BandRefusedTest, ::testing::ValuesIn(Fallbacks),
                         [](const auto& info) { return std::string(info.param.Name); });

// The band paints only what comes into view: no button that was on screen is painted again.
TEST(BandFrames, NoButtonOnScreenIsPaintedAgain) {
    for (const Case& c : {Bands[0], Bands[1], Bands[5], Bands[6]}) {
        SCOPED_TRACE(c.Name);
        BandTree tree(c);
        for (auto& column : tree.buttons)
            for (CountingButton* button : column) button->paints = 0;
        tree.bar->SetActive(tree.groups[static_cast<size_t>(c.To)]);
        vcl::Application->ProcessMessages();
        for (size_t g = 0; g < tree.buttons.size(); ++g)
            for (size_t b = 0; b < tree.buttons[g].size(); ++b)
                EXPECT_LE(tree.buttons[g][b]->paints, static_cast<int>(g) == c.To ? 1 : 0) << "group " << g << ", button " << b;
    }
}

}  // namespace
}  // namespace animation_test

// Long random runs of group switches with presses, resizes, removals and destructions
// between frames, checking after every step that the bar is consistent. Fixed seeds; meant
// to be run under the sanitizers too, which catch any touch of a destroyed control.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <random>

#include "animation/SwitchFixture.h"
#include "support/Campaign.h"

namespace animation_test {
namespace {

using ombrel::TOmbrel;
using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

// How much of each kind of change the run met, so that a seed that exercises too little shows.
struct Coverage {
    int Frames = 0;
    int Actions[14] = {};
};

class World {
public:
    Coverage Stats;

    explicit World(unsigned seed) : FRng(seed) { Build(); }
    ~World() {
        vcl::Application->OnMessagesProcessed = nullptr;
        if (FFormAlive) delete FForm;
    }

    // One operation from outside any run, with changes between its frames; then the checks.
    void Step() {
        if (!FFormAlive || !FBarAlive) Rebuild();
        FBudget = 6;
        FQuiet = false;
        vcl::Application->OnMessagesProcessed = [this] { BetweenFrames(); };
        // Keep enough groups for switches to slide.
        const int op = FBar->GroupCount() < 3 ? 0 : Pick(10);
        switch (op) {
            case 0: AddGroup(); break;
            case 1: RemoveSomeGroup(); break;
            case 2: DestroySomeGroup(); break;
            case 3: Resize(); break;
            case 4:
                if (TOmbrelGroup* g = SomeListedGroup()) g->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(5, 5));
                break;
            default:
                if (TOmbrelGroup* g = SomeListedGroup()) FBar->SetActive(g);
                break;
        }
        // Presses still queued start their own switches here, quietly.
        FQuiet = true;
        vcl::Application->ProcessMessages();
        vcl::Application->ProcessMessages();
        vcl::Application->OnMessagesProcessed = nullptr;
        Check();
    }

private:
    int Pick(int n) { return static_cast<int>(FRng() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void Build() {
        FForm = new vcl::TForm(nullptr);
        FFormAlive = vcl::TGuard<vcl::TForm>(FForm);
        FForm->SetBounds(0, 0, 300, 150 + Pick(250));
        FPark = new vcl::TCustomControl(FForm);
        FPark->SetParent(FForm);
        FPark->SetAlign(vcl::alClient);
        FBar = new TOmbrel(FForm);
        FBarAlive = vcl::TGuard<TOmbrel>(FBar);
        FBar->SetParent(FForm);
        for (int i = 2 + Pick(6); i > 0; --i) AddGroup();
        FForm->Show();
    }
    void Rebuild() {
        if (FFormAlive) delete FForm;
        FGroups.clear();
        Build();
    }

    void AddGroup() {
        auto* g = new TOmbrelGroup(FForm);
        FGroups.emplace_back(g);
        g->SetParent(FBar);
        for (int i = Pick(4); i > 0; --i) (new TOmbrelButton(FForm))->SetParent(g);
    }
    TOmbrelGroup* SomeListedGroup() {
        if (!FBarAlive || FBar->GroupCount() == 0) return nullptr;
        return FBar->GetGroup(Pick(FBar->GroupCount()));
    }
    TOmbrelGroup* SomeLiveGroup() {
        std::vector<TOmbrelGroup*> live;
        for (auto& g : FGroups)
            if (g) live.push_back(g.Get());
        return live.empty() ? nullptr : live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
    }
    void RemoveSomeGroup() {
        if (TOmbrelGroup* g = SomeListedGroup()) g->SetParent(Chance(50) ? nullptr : FPark);
    }
    void DestroySomeGroup() { delete SomeLiveGroup(); }
    void Resize() {
        if (Chance(70)) FForm->SetBounds(FForm->Left(), FForm->Top(), FForm->Width(), 30 + Pick(400));
        else FBar->SetWidth(20 + Pick(150));
    }
    void PostPress(TOmbrelGroup* g) {
        QCoreApplication::postEvent(g, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }

    // Runs at the end of every frame's message processing, at any depth of nested switches.
    void BetweenFrames() {
        ++Stats.Frames;
        if (FQuiet || FBudget <= 0 || !FFormAlive || !FBarAlive || !Chance(12)) return;
        --FBudget;
        const int action = Pick(14);
        ++Stats.Actions[action];
        switch (action) {
            case 0: case 1: case 2:
                if (TOmbrelGroup* g = SomeListedGroup()) PostPress(g);
                break;
            case 3:
                if (TOmbrelGroup* g = SomeListedGroup()) FBar->SetActive(g);
                break;
            case 4: case 5: Resize(); break;
            case 6: RemoveSomeGroup(); break;
            case 7: case 8: DestroySomeGroup(); break;
            case 9: AddGroup(); break;
            case 10: FForm->close(); FForm->QWidget::show(); break;
            case 11: if (Chance(40)) delete FBar; break;
            case 12: if (Chance(40)) delete FForm; break;
            default: break;
        }
    }

    void Check() {
        if (!FFormAlive || !FBarAlive) return;
        SCOPED_TRACE("step " + std::to_string(FStep++));
        EXPECT_FALSE(FBar->Updating());
        EXPECT_FALSE(FBar->Scrolling());
        std::vector<TOmbrelGroup*> listed;
        for (int i = 0; i < FBar->GroupCount(); ++i) listed.push_back(FBar->GetGroup(i));
        // The expanded group is nil exactly when no group is listed, and listed otherwise.
        if (listed.empty()) {
            EXPECT_EQ(FBar->ActiveGroup(), nullptr);
        } else {
            EXPECT_TRUE(std::find(listed.begin(), listed.end(), FBar->ActiveGroup()) != listed.end())
                << "the expanded group is not listed";
        }
        // Every listed group is alive, listed once, and where the final layout puts it.
        for (TOmbrelGroup* l : listed) {
            const bool alive = std::any_of(FGroups.begin(), FGroups.end(), [&](auto& g) { return g.Get() == l; });
            ASSERT_TRUE(alive) << "a listed group is not alive";
            EXPECT_EQ(std::count(listed.begin(), listed.end(), l), 1);
            EXPECT_EQ(l->Parent(), FBar);
        }
        EXPECT_EQ(ListedBounds(*FBar), FinalLayout(*FBar));
        for (auto& g : FGroups) {
            if (!g) continue;
            EXPECT_FALSE(g->Sliding()) << g->Name();
            const bool isListed = std::find(listed.begin(), listed.end(), g.Get()) != listed.end();
            EXPECT_EQ(g->Bar() == FBar, isListed);
            if (!isListed) {
                EXPECT_EQ(g->Bar(), nullptr);
            }
        }
    }

    std::mt19937 FRng;
    vcl::TForm* FForm = nullptr;
    vcl::TGuard<vcl::TForm> FFormAlive;
    TOmbrel* FBar = nullptr;
    vcl::TGuard<TOmbrel> FBarAlive;
    vcl::TCustomControl* FPark = nullptr;  // where removed groups may go
    std::vector<vcl::TGuard<TOmbrelGroup>> FGroups;
    int FBudget = 0;
    bool FQuiet = false;
    int FStep = 0;
};

class RandomSwitchTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomSwitchTest, BarStaysConsistent) {
    World world(GetParam());
    for (int step = 0; step < 300 && !HasFatalFailure(); ++step) world.Step();
    // A seed that slid little or changed little between frames would prove little.
    RecordProperty("frames", world.Stats.Frames);
    if (testing_support::IsCampaignSeed(GetParam())) return;
    EXPECT_GT(world.Stats.Frames, 500);
    EXPECT_GT(world.Stats.Actions[0] + world.Stats.Actions[1] + world.Stats.Actions[2], 5) << "presses between frames";
    EXPECT_GT(world.Stats.Actions[7] + world.Stats.Actions[8], 3) << "groups destroyed between frames";
}

std::vector<unsigned> SwitchSeeds() {
    std::vector<unsigned> seeds{1u, 7u, 42u, 2024u, 31337u, 900001u};
    for (unsigned seed : testing_support::CampaignSeeds()) seeds.push_back(seed);
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSwitchTest, ::testing::ValuesIn(SwitchSeeds()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace animation_test

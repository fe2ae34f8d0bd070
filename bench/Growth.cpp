// The scale table: six operations at 1,000, 3,000 and 10,000 buttons, ours beside the Qt
// peer where one exists, so that the growth from 3k to 10k (1.0 is linear) and the distance
// from the peer can be read off. One repetition of a case times it at every size, back to back,
// five repetitions (medians of each size).
//
//   build       a form with a bar of one group of N buttons (captions, images), not shown;
//               peer: a QToolBox page of N QToolButtons
//   name        SetName on each of those N buttons (no peer)
//   destroy     deleting that form once shown; peer: deleting the shown window
//   load        a form file of one group of N named buttons with an image list; peer: QUiLoader
//               with the .ui of a one-page QToolBox and the same icons (FormLoad.h)
//   switch      the whole switch from the first to the last of N/10 groups of 10 buttons,
//               frame pacing off; peer: setCurrentIndex from the first to the last of N/10 pages
//   layout      that bar 20 pixels shorter or taller, with the repaint; peer: the box resized

#include <QUiLoader>
#include <iterator>
#include <map>

#include "FormLoad.h"
#include "Harness.h"

namespace bench {

namespace {

using namespace ombrel;

// The sizes of one repetition are timed one after the other, in turn upwards and downwards.
// What a widget costs to build or tear down depends on the process around it (Qt keeps
// tables of every widget and accessible interface, and the heap holds what other cases have
// kept): with each size a benchmark of its own, the interleaved order could time the 3k run
// early in the process and the 10k run late, and a destroy at 10k took 38 ms at the start of a
// run and 63 to 75 ms later. Timed together, the sizes compared meet the same process.
template <class Measure>
void AtEverySize(benchmark::State& state, Measure measure) {
    static int turns = 0;
    for (auto _ : state) {
        const bool upwards = turns++ % 2 == 0;
        double total = 0;
        constexpr int sizes = static_cast<int>(std::size(GrowthSizes));
        for (int i = 0; i < sizes; ++i) {
            const int buttons = GrowthSizes[upwards ? i : sizes - 1 - i];
            std::map<std::string, double> seconds;
            measure(buttons, seconds);
            for (const auto& [name, value] : seconds) {
                state.counters[GrowthCounter(name, buttons)] = value;
                if (name == TimeCounter) total += value;
            }
        }
        state.SetIterationTime(total);
    }
}

// Build, name and destroy share one tree per size, since building 10k buttons is what takes
// longest: the run builds the bar (not shown), names every button, shows the form and
// destroys it, each step on a clock of its own (the counters the table reads).
void BM_GrowLife_Ombrel(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        Region region;
        region.Start();
        auto* tree = new BarTree(Shape{1, buttons}, false);
        seconds[BuildCounter] = region.Stop();
        TOmbrelGroup* group = tree->groups[0];
        region.Start();
        for (int b = 0; b < group->ButtonCount(); ++b) group->GetButton(b)->SetName("Button" + std::to_string(b));
        seconds[NameCounter] = region.Stop();
        ShowWindow(tree->form);
        region.Start();
        delete tree->form;
        Pump();
        seconds[DestroyCounter] = region.Stop();
        tree->form = nullptr;
        delete tree;
        seconds[TimeCounter] = seconds[BuildCounter] + seconds[NameCounter] + seconds[DestroyCounter];
    });
}

void BM_GrowLife_QToolBox(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        Region region;
        region.Start();
        auto tree = std::make_unique<ToolBoxTree>(Shape{1, buttons}, false);
        seconds[BuildCounter] = region.Stop();
        ShowWindow(tree->window.get());
        region.Start();
        tree->window.reset();
        Pump();
        seconds[DestroyCounter] = region.Stop();
        seconds[TimeCounter] = seconds[BuildCounter] + seconds[DestroyCounter];
    });
}

void BM_GrowLoad_Ombrel(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        const std::string& text = LoadFormText(1, buttons, true);
        Region region;
        region.Start();
        vcl::TForm* form = LoadOurs(text);
        seconds[TimeCounter] = region.Stop();
        delete form;
        Pump();
    });
}

void BM_GrowLoad_QUiLoader(benchmark::State& state) {
    QUiLoader loader;
    AtEverySize(state, [&loader](int buttons, std::map<std::string, double>& seconds) {
        const QByteArray& ui = LoadUiText(1, buttons, true);
        Region region;
        region.Start();
        QWidget* root = LoadPeer(loader, ui, true);
        seconds[TimeCounter] = region.Stop();
        delete root;
        Pump();
    });
}

// The switch and layout trees take long to build, so each is built once and kept for the
// repetitions of both cases (and to the end of the process).
constexpr int ButtonsPerGroup = 10;

BarTree& GroupedBar(int buttons) {
    static std::map<int, BarTree*> trees;
    BarTree*& tree = trees[buttons];
    if (!tree) tree = new BarTree(Shape{buttons / ButtonsPerGroup, ButtonsPerGroup}, false);
    return *tree;
}

ToolBoxTree& GroupedBox(int buttons) {
    static std::map<int, ToolBoxTree*> trees;
    ToolBoxTree*& tree = trees[buttons];
    if (!tree) tree = new ToolBoxTree(Shape{buttons / ButtonsPerGroup, ButtonsPerGroup}, false);
    return *tree;
}

void BM_GrowSwitch_Ombrel(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        BarTree& tree = GroupedBar(buttons);
        ShowWindow(tree.form);
        vcl::Application->SetFramePacing(false);
        Region region;
        region.Start();
        tree.bar->SetActive(tree.groups.back());
        Pump();
        seconds[TimeCounter] = region.Stop();
        tree.bar->SetActive(tree.groups.front());
        Pump();
        vcl::Application->SetFramePacing(true);
        tree.form->Hide();
        Pump();
    });
}

void BM_GrowSwitch_QToolBox(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        ToolBoxTree& tree = GroupedBox(buttons);
        ShowWindow(tree.window.get());
        Region region;
        region.Start();
        tree.box->setCurrentIndex(tree.box->count() - 1);
        Pump();
        seconds[TimeCounter] = region.Stop();
        tree.box->setCurrentIndex(0);
        Pump();
        tree.window->hide();
        Pump();
    });
}

// Each size is made 20 pixels shorter in one repetition and given its height back in the next,
// timed both ways, on both sides alike. `height` is the one the tree has now; the first call for
// a size keeps it as that size's full height (each side's call site keeps its own).
template <class Resize>
void ResizeInTurn(int buttons, int height, Resize resize) {
    struct Turn {
        int full;
        bool shorter;
    };
    static std::map<int, Turn> turns;
    Turn& turn = turns.try_emplace(buttons, Turn{height, false}).first->second;
    turn.shorter = !turn.shorter;
    resize(turn.shorter ? turn.full - 20 : turn.full);
}

void BM_GrowLayout_Ombrel(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        BarTree& tree = GroupedBar(buttons);
        // Undocked, as the box is: docked on the left, the bar would be given its height back at once.
        tree.bar->SetAlign(vcl::TAlign::alNone);
        ShowWindow(tree.form);
        const int height = tree.bar->Height();
        Region region;
        region.Start();
        ResizeInTurn(buttons, height, [&](int to) { tree.bar->SetHeight(to); });
        Pump();
        seconds[TimeCounter] = region.Stop();
        tree.form->Hide();
        Pump();
    });
}

void BM_GrowLayout_QToolBox(benchmark::State& state) {
    AtEverySize(state, [](int buttons, std::map<std::string, double>& seconds) {
        ToolBoxTree& tree = GroupedBox(buttons);
        ShowWindow(tree.window.get());
        const int height = tree.box->height();
        Region region;
        region.Start();
        ResizeInTurn(buttons, height, [&](int to) { tree.box->resize(tree.box->width(), to); });
        Pump();
        seconds[TimeCounter] = region.Stop();
        tree.window->hide();
        Pump();
    });
}

// Medians of five for both sides alike: a single run at 10k let one slow run of a loaded
// machine move the exponent by tenths.
#define GROWTH_CASE(name) \
    BENCHMARK(name)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond)

GROWTH_CASE(BM_GrowLife_Ombrel);
GROWTH_CASE(BM_GrowLife_QToolBox);
GROWTH_CASE(BM_GrowLoad_Ombrel);
GROWTH_CASE(BM_GrowLoad_QUiLoader);
GROWTH_CASE(BM_GrowSwitch_Ombrel);
GROWTH_CASE(BM_GrowSwitch_QToolBox);
GROWTH_CASE(BM_GrowLayout_Ombrel);
GROWTH_CASE(BM_GrowLayout_QToolBox);

}  // namespace

const std::vector<GrowthRow>& GrowthRows() {
    static const std::vector<GrowthRow> rows = {
        {"build in one group", "BM_GrowLife_Ombrel", "BM_GrowLife_QToolBox", BuildCounter},
        {"name every component", "BM_GrowLife_Ombrel", "", NameCounter},
        {"load a form file (QUiLoader)", "BM_GrowLoad_Ombrel", "BM_GrowLoad_QUiLoader", TimeCounter},
        {"destroy a shown form", "BM_GrowLife_Ombrel", "BM_GrowLife_QToolBox", DestroyCounter},
        {"switch first -> last (N/10 groups)", "BM_GrowSwitch_Ombrel", "BM_GrowSwitch_QToolBox", TimeCounter},
        {"layout: resize + repaint (N/10 groups)", "BM_GrowLayout_Ombrel", "BM_GrowLayout_QToolBox", TimeCounter},
    };
    return rows;
}

}  // namespace bench

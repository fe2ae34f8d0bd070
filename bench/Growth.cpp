// The scale table: six operations at 1,000, 3,000 and 10,000 buttons, ours beside the Qt
// peer where one exists, so that the growth from 3k to 10k (1.0 is linear) and the distance
// from the peer can be read off. Each case runs once per repetition, three repetitions.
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
#include <map>

#include "FormLoad.h"
#include "Harness.h"

namespace bench {

namespace {

using namespace ombrel;

template <class Case>
void Once(benchmark::State& state, Case run) {
    Region region;
    for (auto _ : state) state.SetIterationTime(run(region));
}

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Build, name and destroy share one tree per run, since building 10k buttons is what takes
// longest: the run builds the bar (not shown), names every button, shows the form and
// destroys it, each step on a clock of its own (the counters the table reads).
void BM_GrowLife_Ombrel(benchmark::State& state) {
    Once(state, [&](Region& region) {
        region.Start();
        auto* tree = new BarTree(Shape{1, Size(state)}, false);
        const double build = region.Stop();
        TOmbrelGroup* group = tree->groups[0];
        region.Start();
        for (int b = 0; b < group->ButtonCount(); ++b) group->GetButton(b)->SetName("Button" + std::to_string(b));
        const double name = region.Stop();
        ShowWindow(tree->form);
        region.Start();
        delete tree->form;
        Pump();
        const double destroy = region.Stop();
        tree->form = nullptr;
        delete tree;
        state.counters[BuildCounter] = build;
        state.counters[NameCounter] = name;
        state.counters[DestroyCounter] = destroy;
        return build + name + destroy;
    });
}

void BM_GrowLife_QToolBox(benchmark::State& state) {
    Once(state, [&](Region& region) {
        region.Start();
        auto tree = std::make_unique<ToolBoxTree>(Shape{1, Size(state)}, false);
        const double build = region.Stop();
        ShowWindow(tree->window.get());
        region.Start();
        tree->window.reset();
        Pump();
        const double destroy = region.Stop();
        state.counters[BuildCounter] = build;
        state.counters[DestroyCounter] = destroy;
        return build + destroy;
    });
}

void BM_GrowLoad_Ombrel(benchmark::State& state) {
    const std::string& text = LoadFormText(1, Size(state), true);
    Once(state, [&](Region& region) {
        region.Start();
        vcl::TForm* form = LoadOurs(text);
        const double seconds = region.Stop();
        delete form;
        Pump();
        return seconds;
    });
}

void BM_GrowLoad_QUiLoader(benchmark::State& state) {
    const QByteArray& ui = LoadUiText(1, Size(state), true);
    QUiLoader loader;
    Once(state, [&](Region& region) {
        region.Start();
        QWidget* root = LoadPeer(loader, ui, true);
        const double seconds = region.Stop();
        delete root;
        Pump();
        return seconds;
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
    BarTree& tree = GroupedBar(Size(state));
    ShowWindow(tree.form);
    vcl::Application->SetFramePacing(false);
    Once(state, [&](Region& region) {
        region.Start();
        tree.bar->SetActive(tree.groups.back());
        Pump();
        const double seconds = region.Stop();
        tree.bar->SetActive(tree.groups.front());
        Pump();
        return seconds;
    });
    vcl::Application->SetFramePacing(true);
    tree.form->Hide();
    Pump();
}

void BM_GrowSwitch_QToolBox(benchmark::State& state) {
    ToolBoxTree& tree = GroupedBox(Size(state));
    ShowWindow(tree.window.get());
    Once(state, [&](Region& region) {
        region.Start();
        tree.box->setCurrentIndex(tree.box->count() - 1);
        Pump();
        const double seconds = region.Stop();
        tree.box->setCurrentIndex(0);
        Pump();
        return seconds;
    });
    tree.window->hide();
    Pump();
}

void BM_GrowLayout_Ombrel(benchmark::State& state) {
    BarTree& tree = GroupedBar(Size(state));
    // Undocked, as the box is: docked on the left, the bar would be given its height back at once.
    tree.bar->SetAlign(vcl::TAlign::alNone);
    ShowWindow(tree.form);
    const int height = tree.bar->Height();
    int grow = 0;
    Once(state, [&](Region& region) {
        grow ^= 20;
        region.Start();
        tree.bar->SetHeight(height - grow);
        Pump();
        return region.Stop();
    });
    tree.form->Hide();
    Pump();
}

void BM_GrowLayout_QToolBox(benchmark::State& state) {
    ToolBoxTree& tree = GroupedBox(Size(state));
    ShowWindow(tree.window.get());
    const int height = tree.box->height();
    int grow = 0;
    Once(state, [&](Region& region) {
        grow ^= 20;
        region.Start();
        tree.box->resize(tree.box->width(), height - grow);
        Pump();
        return region.Stop();
    });
    tree.window->hide();
    Pump();
}

// Medians of three at every size, for both sides alike: the exponent is read from 3k and 10k,
// and a single run at 10k let one slow run of a loaded machine move it by tenths.
#define GROWTH_CASE(name)                                                                                           \
    BENCHMARK(name)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(          \
        benchmark::kMillisecond)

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
        {"load a form file (QUiLoader)", "BM_GrowLoad_Ombrel", "BM_GrowLoad_QUiLoader", ""},
        {"destroy a shown form", "BM_GrowLife_Ombrel", "BM_GrowLife_QToolBox", DestroyCounter},
        {"switch first -> last (N/10 groups)", "BM_GrowSwitch_Ombrel", "BM_GrowSwitch_QToolBox", ""},
        {"layout: resize + repaint (N/10 groups)", "BM_GrowLayout_Ombrel", "BM_GrowLayout_QToolBox", ""},
    };
    return rows;
}

}  // namespace bench

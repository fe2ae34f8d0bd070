// The scale table: six operations at 1,000, 3,000 and 10,000 buttons, ours beside the Qt
// peer where one exists, so that the growth from 3k to 10k (1.0 is linear) and the distance
// from the peer can be read off. Each case runs once per repetition, three repetitions.
//
//   build       a form with a bar of one group of N buttons (captions, images), not shown;
//               peer: a QToolBox page of N QToolButtons
//   name        SetName on each of those N buttons (no peer)
//   load        a form file of one group of N named buttons with an image list; peer: QUiLoader
//               with the .ui of a one-page QToolBox and the same icons (FormLoad.h)
//   destroy     deleting the shown form of the build case; peer: deleting the shown window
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

void BM_GrowBuild_Ombrel(benchmark::State& state) {
    Once(state, [&](Region& region) {
        region.Start();
        auto tree = std::make_unique<BarTree>(Shape{1, Size(state)}, false);
        return region.Stop();
    });
}

void BM_GrowBuild_QToolBox(benchmark::State& state) {
    Once(state, [&](Region& region) {
        region.Start();
        auto tree = std::make_unique<ToolBoxTree>(Shape{1, Size(state)}, false);
        return region.Stop();
    });
}

void BM_GrowName_Ombrel(benchmark::State& state) {
    Once(state, [&](Region& region) {
        BarTree tree(Shape{1, Size(state)}, false);
        TOmbrelGroup* group = tree.groups[0];
        region.Start();
        for (int b = 0; b < group->ButtonCount(); ++b) group->GetButton(b)->SetName("Button" + std::to_string(b));
        return region.Stop();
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

void BM_GrowDestroy_Ombrel(benchmark::State& state) {
    Once(state, [&](Region& region) {
        auto* tree = new BarTree(Shape{1, Size(state)});
        region.Start();
        delete tree->form;
        Pump();
        const double seconds = region.Stop();
        tree->form = nullptr;
        delete tree;
        return seconds;
    });
}

void BM_GrowDestroy_QToolBox(benchmark::State& state) {
    Once(state, [&](Region& region) {
        auto tree = std::make_unique<ToolBoxTree>(Shape{1, Size(state)});
        region.Start();
        tree->window.reset();
        Pump();
        return region.Stop();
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

#define GROWTH_CASE(name) \
    BENCHMARK(name)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond)

GROWTH_CASE(BM_GrowBuild_Ombrel);
GROWTH_CASE(BM_GrowBuild_QToolBox);
GROWTH_CASE(BM_GrowName_Ombrel);
GROWTH_CASE(BM_GrowLoad_Ombrel);
GROWTH_CASE(BM_GrowLoad_QUiLoader);
GROWTH_CASE(BM_GrowDestroy_Ombrel);
GROWTH_CASE(BM_GrowDestroy_QToolBox);
GROWTH_CASE(BM_GrowSwitch_Ombrel);
GROWTH_CASE(BM_GrowSwitch_QToolBox);
GROWTH_CASE(BM_GrowLayout_Ombrel);
GROWTH_CASE(BM_GrowLayout_QToolBox);

}  // namespace

const std::vector<GrowthRow>& GrowthRows() {
    static const std::vector<GrowthRow> rows = {
        {"build in one group", "BM_GrowBuild_Ombrel", "BM_GrowBuild_QToolBox"},
        {"name every component", "BM_GrowName_Ombrel", ""},
        {"load a form file (QUiLoader)", "BM_GrowLoad_Ombrel", "BM_GrowLoad_QUiLoader"},
        {"destroy a shown form", "BM_GrowDestroy_Ombrel", "BM_GrowDestroy_QToolBox"},
        {"switch first -> last (N/10 groups)", "BM_GrowSwitch_Ombrel", "BM_GrowSwitch_QToolBox"},
        {"layout: resize + repaint (N/10 groups)", "BM_GrowLayout_Ombrel", "BM_GrowLayout_QToolBox"},
    };
    return rows;
}

}  // namespace bench

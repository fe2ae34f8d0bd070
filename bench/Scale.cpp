// The cost of one layout pass against the number of members: groups in a bar (UpdateGroups)
// and buttons in a group (UpdateButtons), at 10, 100, 1,000 and 10,000, so that the growth
// can be read off the table. Building a tree by code lays the container out at every join,
// so each tree is built once, within a time budget, and kept for the repetitions and to the
// end of the process.
//
// Then reading form files of many components (a form file holds the layout until the tree
// stands): 10,000 and 100,000 buttons in one group, 10,000 groups, 30,000 image lists; the
// clock covers the read, not freeing the form.

#include <map>

#include "Harness.h"

namespace bench {

namespace {

using namespace ombrel;

constexpr double BuildBudgetSeconds = 30;

BarTree& Tree(int groups, int buttons) {
    static std::map<std::pair<int, int>, BarTree*> trees;
    BarTree*& tree = trees[{groups, buttons}];
    if (!tree) tree = new BarTree(Shape{groups, buttons, 400, 600, BuildBudgetSeconds}, false);
    return *tree;
}

template <class Pass>
void LayoutPass(benchmark::State& state, BarTree& tree, Pass pass) {
    if (!tree.complete) {
        const std::string why = "not built: " + std::to_string(tree.bar->GroupCount()) + " groups joined in the " +
                                std::to_string(static_cast<int>(BuildBudgetSeconds)) + " s budget";
        state.SkipWithError(why.c_str());
        return;
    }
    ShowWindow(tree.form);
    Region region;
    for (auto _ : state) {
        region.Start();
        pass();
        state.SetIterationTime(region.Stop());
        Pump();
    }
    tree.form->Hide();
    Pump();
    state.counters["members"] = static_cast<double>(state.range(0));
}

void BM_ScaleGroups(benchmark::State& state) {
    BarTree& tree = Tree(static_cast<int>(state.range(0)), 0);
    LayoutPass(state, tree, [&tree] { tree.bar->UpdateGroups(); });
}
BENCHMARK(BM_ScaleGroups)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ScaleButtons(benchmark::State& state) {
    BarTree& tree = Tree(1, static_cast<int>(state.range(0)));
    TOmbrelGroup* group = tree.groups[0];
    LayoutPass(state, tree, [group] { group->UpdateButtons(); });
}
BENCHMARK(BM_ScaleButtons)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::string ButtonsInOneGroup(int count) {
    std::string text = "object ScaleForm: TForm\n  object Bar: TOmbrel\n    object Group: TOmbrelGroup\n";
    for (int i = 0; i < count; ++i)
        text += "      object Button" + std::to_string(i) + ": TOmbrelButton\n        Caption = 'Button'\n      end\n";
    return text + "    end\n  end\nend\n";
}

std::string Groups(int count) {
    std::string text = "object ScaleForm: TForm\n  object Bar: TOmbrel\n";
    for (int i = 0; i < count; ++i)
        text += "    object Group" + std::to_string(i) + ": TOmbrelGroup\n      Caption = 'Group'\n    end\n";
    return text + "  end\nend\n";
}

std::string ImageLists(int count) {
    std::string text = "object ScaleForm: TForm\n";
    for (int i = 0; i < count; ++i) text += "  object Images" + std::to_string(i) + ": TImageList\n  end\n";
    return text + "end\n";
}

void ReadPass(benchmark::State& state, const std::string& text) {
    ombrel::RegisterOmbrelClasses();
    Region region;
    for (auto _ : state) {
        auto* form = new vcl::TForm(nullptr);
        region.Start();
        vcl::ReadForm(*form, text, "scale.form");
        state.SetIterationTime(region.Stop());
        delete form;
        Pump();
    }
    state.counters["members"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ScaleReadButtons(benchmark::State& state) {
    ReadPass(state, ButtonsInOneGroup(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScaleReadButtons)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScaleReadGroups(benchmark::State& state) { ReadPass(state, Groups(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ScaleReadGroups)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScaleReadImageLists(benchmark::State& state) { ReadPass(state, ImageLists(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ScaleReadImageLists)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

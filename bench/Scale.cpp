// The cost of one layout pass against the number of members: groups in a bar (UpdateGroups)
// and buttons in a group (UpdateButtons), at 10, 100, 1,000 and 10,000, so that the growth
// can be read off the table. Building a tree is at least quadratic (every member that joins
// lays the container out again), so each tree is built once, within a time budget, and kept
// for the repetitions and to the end of the process: destroying a form that owns 10,000
// buttons takes over a minute (the platform's removal notification is cubic).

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

}  // namespace

}  // namespace bench

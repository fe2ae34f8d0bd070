// The timed cases of the comparison table, each beside its Qt peer. Every case uses manual
// time: only the region that the case is about is on the clock, the draining of what it left
// pending and the moves that reset the pointer are not.

#include <QCoreApplication>
#include <QLayout>
#include <QTest>

#include "Harness.h"

namespace bench {

namespace {

using namespace ombrel;

// Counts the paint events a widget receives, so a case can prove that its timed region
// reached the screen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : FWidget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { FWidget->removeEventFilter(this); }
    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++FCount;
        return false;
    }

private:
    QWidget* FWidget;
    int FCount = 0;
};

// ---- layout: one layout pass of a bar of 8 × 50, against a QToolBox page switch --------

void BM_Layout_Ombrel(benchmark::State& state) {
    BarTree tree({8, 50});
    Region region;
    for (auto _ : state) {
        region.Start();
        tree.bar->UpdateGroups();
        state.SetIterationTime(region.Stop());
        Pump();
    }
}
BENCHMARK(BM_Layout_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same pass as the bar runs it after its height changed (WM_SIZE): the expanded group is
// resized and every group below it moves, so Qt is given real geometry changes.
void BM_LayoutResize_Ombrel(benchmark::State& state) {
    BarTree tree({8, 50});
    Region region;
    int grow = 0;
    for (auto _ : state) {
        grow ^= 20;
        region.Start();
        tree.bar->SetHeight(600 - grow);
        state.SetIterationTime(region.Stop());
        Pump();
    }
}
BENCHMARK(BM_LayoutResize_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Layout_QToolBox(benchmark::State& state) {
    ToolBoxTree tree({8, 50});
    Region region;
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % 8;
        region.Start();
        tree.box->setCurrentIndex(page);
        // Layout requests that the switch posted belong to the switch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tree.box->layout()->activate();
        tree.pages[static_cast<size_t>(page)]->layout()->activate();
        state.SetIterationTime(region.Stop());
        Pump();
    }
}
BENCHMARK(BM_Layout_QToolBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- hot tracking: the pointer moves from the form's background into a button ----------
// Both sides receive the same synthetic pointer move (QTest::mouseMove, which moves the
// offscreen cursor and dispatches), then everything pending is processed. The move back out
// is not timed. A case fails when a timed move did not paint the button.

void BM_HotTrack_Ombrel(benchmark::State& state) {
    BarTree tree({8, 50});
    TOmbrelButton* button = tree.groups[0]->GetButton(0);
    // The middle of the hot zone, halfway down the outline.
    const QPoint in(button->Width() / 2, (metrics::OutlineTop + metrics::OutlineBottom) / 2);
    const QPoint out(300, button->mapTo(tree.form, in).y());
    PaintCounter paints(button);
    Region region;
    QTest::mouseMove(tree.form, out);
    Pump();
    for (auto _ : state) {
        const int before = paints.Count();
        region.Start();
        QTest::mouseMove(button, in);
        Pump();
        state.SetIterationTime(region.Stop());
        if (!button->Hot() || paints.Count() == before) {
            state.SkipWithError("the move did not draw the outline on screen");
            break;
        }
        QTest::mouseMove(tree.form, out);
        Pump();
    }
}
BENCHMARK(BM_HotTrack_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HotTrack_QToolButton(benchmark::State& state) {
    ToolBoxTree tree({8, 50});
    auto* button = static_cast<QToolButton*>(tree.pages[0]->layout()->itemAt(0)->widget());
    const QPoint in = button->rect().center();
    const QPoint out(300, button->mapTo(tree.window.get(), in).y());
    PaintCounter paints(button);
    Region region;
    QTest::mouseMove(tree.window.get(), out);
    Pump();
    for (auto _ : state) {
        const int before = paints.Count();
        region.Start();
        QTest::mouseMove(button, in);
        Pump();
        state.SetIterationTime(region.Stop());
        if (!button->underMouse() || paints.Count() == before) {
            state.SkipWithError("the move did not repaint the tool button");
            break;
        }
        QTest::mouseMove(tree.window.get(), out);
        Pump();
    }
}
BENCHMARK(BM_HotTrack_QToolButton)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- group switch: one whole animated switch between the first and the last of four groups
// (every frame, the final layout and its repaint), against one QToolBox page switch with its
// repaint. The table divides the switch by its frames.

void BM_Switch_Ombrel(benchmark::State& state) {
    BarTree tree({4, 50});
    int frames = 0;
    vcl::Application->OnMessagesProcessed = [&frames] { ++frames; };
    Region region;
    bool toLast = true;
    long long totalFrames = 0;
    for (auto _ : state) {
        TOmbrelGroup* target = toLast ? tree.groups.back() : tree.groups.front();
        frames = 0;
        region.Start();
        tree.bar->SetActive(target);
        Pump();
        state.SetIterationTime(region.Stop());
        if (tree.bar->ActiveGroup() != target || frames == 0) {
            state.SkipWithError("the switch did not run");
            break;
        }
        totalFrames += frames;
        toLast = !toLast;
    }
    vcl::Application->OnMessagesProcessed = nullptr;
    state.counters[FramesCounter] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Switch_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Switch_QToolBox(benchmark::State& state) {
    ToolBoxTree tree({4, 50});
    Region region;
    int page = 0;
    for (auto _ : state) {
        page = page == 0 ? 3 : 0;
        region.Start();
        tree.box->setCurrentIndex(page);
        Pump();
        state.SetIterationTime(region.Stop());
    }
}
BENCHMARK(BM_Switch_QToolBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bench

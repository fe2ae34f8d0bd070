// The timed cases of the comparison table, each beside its Qt peer. Every case uses manual
// time: only the region that the case is about is on the clock, the draining of what it left
// pending and the moves that reset the pointer are not.

#include <QBackingStore>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>
#include <memory>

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

// The colour the window's backing store holds at a point of a widget (0 when it cannot tell).
QRgb WindowShows(QWidget* widget, QPoint at) {
    QBackingStore* store = widget->window()->backingStore();
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return 0;
    const auto* image = static_cast<const QImage*>(device);
    const QPoint p = widget->mapTo(widget->window(), at);
    return image->rect().contains(p) ? image->pixel(p) & 0xFFFFFF : 0;
}

// ---- layout, nothing changed: one layout pass of a bar of 8 × 50 (every group placed, every
// group's buttons placed, nothing moves), against a QToolBox whose box and page layouts are
// invalidated and activated again: the same work on a tree of the same shape.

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

void BM_Layout_QToolBox(benchmark::State& state) {
    ToolBoxTree tree({8, 50});
    Region region;
    for (auto _ : state) {
        region.Start();
        tree.box->layout()->invalidate();
        tree.box->layout()->activate();
        for (QWidget* page : tree.pages) {
            page->layout()->invalidate();
            page->layout()->activate();
        }
        state.SetIterationTime(region.Stop());
        Pump();
    }
}
BENCHMARK(BM_Layout_QToolBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- layout after a resize: the bar's height changes by 20 pixels (WM_SIZE lays out with real
// moves: the expanded group is resized, every group below it moves), against the QToolBox
// resized by the same 20 pixels with its layouts activated. Painting is not on the clock.
// The bar is undocked first, as the box is not in a layout: docked on the left, its form would
// give it back its full height at once, and the pass would end where it began.

void BM_LayoutResize_Ombrel(benchmark::State& state) {
    BarTree tree({8, 50});
    tree.bar->SetAlign(vcl::TAlign::alNone);
    Pump();
    Region region;
    int grow = 0;
    for (auto _ : state) {
        grow ^= 20;
        region.Start();
        tree.bar->SetHeight(600 - grow);
        state.SetIterationTime(region.Stop());
        if (tree.bar->Height() != 600 - grow) {
            state.SkipWithError("the bar did not take the new height");
            break;
        }
        Pump();
    }
}
BENCHMARK(BM_LayoutResize_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LayoutResize_QToolBox(benchmark::State& state) {
    ToolBoxTree tree({8, 50});
    Region region;
    int grow = 0;
    for (auto _ : state) {
        grow ^= 20;
        region.Start();
        tree.box->resize(100, 600 - grow);
        // The resize posts layout requests; they belong to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tree.box->layout()->activate();
        state.SetIterationTime(region.Stop());
        Pump();
    }
}
BENCHMARK(BM_LayoutResize_QToolBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- hot tracking ---------------------------------------------------------------------------
// Both sides receive the same synthetic pointer moves (QTest::mouseMove, which moves the
// offscreen cursor and dispatches), then everything pending is processed. A case fails when
// a timed move did not bring the new button's feedback to the screen.

// One button: the pointer moves from the form's background into the button (the timed move)
// and back out (not timed).
void BM_HotTrack_Ombrel(benchmark::State& state) {
    BarTree tree({8, 50});
    TOmbrelButton* button = tree.groups[0]->GetButton(0);
    // The middle of the hot zone, halfway down the outline.
    const QPoint in(button->Width() / 2, (metrics::OutlineTop + metrics::OutlineBottom) / 2);
    const QPoint out(300, button->mapTo(tree.form, in).y());
    // The outline's top left corner as the window shows it: the button's body colour before the
    // move, the outline's silver after it. The outline may reach the window without a paint event.
    const QPoint corner(button->Width() / 2 - metrics::OutlineHalf, metrics::OutlineTop);
    const QRgb silver = vcl::ToQRgb(vcl::clSilver) & 0xFFFFFF;
    Region region;
    QTest::mouseMove(tree.form, out);
    Pump();
    for (auto _ : state) {
        const QRgb before = WindowShows(button, corner);
        region.Start();
        QTest::mouseMove(button, in);
        Pump();
        state.SetIterationTime(region.Stop());
        if (!button->Hot() || before == silver || WindowShows(button, corner) != silver) {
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
    QToolButton* button = tree.Button(0, 0);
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

// Walking: the pointer goes down the first WalkButtons buttons of the expanded group, all on
// screen on both sides (the window is 900 pixels tall, so a column of ten fits); each timed
// move leaves one button's hot spot for the next one's (one button loses its feedback, the
// next gains it). At the bottom it goes back to the top through the form's background, not
// timed. Our case also reports the paint cycles and the Paint calls per move, both 0 when hot
// tracking draws only the feedback.
constexpr int WalkButtons = 10;
const Shape WalkShape{8, 50, 400, 900};

void BM_Walk_Ombrel(benchmark::State& state) {
    Shape shape = WalkShape;
    shape.countPaints = true;
    BarTree tree(shape);
    TOmbrelGroup* group = tree.groups[0];
    std::vector<CountingButton*> column;
    std::vector<std::unique_ptr<PaintCounter>> paints;
    for (int b = 0; b < WalkButtons; ++b) {
        column.push_back(static_cast<CountingButton*>(group->GetButton(b)));
        paints.push_back(std::make_unique<PaintCounter>(column.back()));
        if (column.back()->Top() + column.back()->Height() > group->Height()) {
            state.SkipWithError("the column is not on screen");
            return;
        }
    }
    const QPoint spot(column[0]->Width() / 2, 20);
    const QPoint away(300, 20);
    auto sum = [&column](auto of) {
        long long n = 0;
        for (CountingButton* b : column) n += of(b);
        return n;
    };
    auto cycles = [&] { return sum([](CountingButton* b) { return static_cast<long long>(b->PaintCount()); }); };
    auto calls = [&] { return sum([](CountingButton* b) { return b->Paints(); }); };
    Region region;
    long long moves = 0, cyclesRun = 0, callsMade = 0;
    int next = 0;
    for (auto _ : state) {
        if (next == 0) {
            QTest::mouseMove(tree.form, away);
            Pump();
            QTest::mouseMove(column[0], spot);
            Pump();
            next = 1;
        }
        CountingButton* target = column[static_cast<size_t>(next)];
        const int before = paints[static_cast<size_t>(next)]->Count();
        const long long cyclesBefore = cycles(), callsBefore = calls();
        region.Start();
        QTest::mouseMove(target, spot);
        Pump();
        state.SetIterationTime(region.Stop());
        if (!target->Hot() || column[static_cast<size_t>(next - 1)]->Hot() ||
            paints[static_cast<size_t>(next)]->Count() == before) {
            state.SkipWithError("the move did not move the outline on screen");
            break;
        }
        ++moves;
        cyclesRun += cycles() - cyclesBefore;
        callsMade += calls() - callsBefore;
        next = (next + 1) % WalkButtons;
    }
    const double perMove = moves ? 1.0 / static_cast<double>(moves) : 0;
    state.counters[PaintsCounter] = static_cast<double>(cyclesRun) * perMove;
    state.counters[PaintCallsCounter] = static_cast<double>(callsMade) * perMove;
}
BENCHMARK(BM_Walk_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Walk_QToolButton(benchmark::State& state) {
    ToolBoxTree tree(WalkShape);
    std::vector<QToolButton*> column;
    std::vector<std::unique_ptr<PaintCounter>> paints;
    for (int b = 0; b < WalkButtons; ++b) {
        column.push_back(tree.Button(0, b));
        paints.push_back(std::make_unique<PaintCounter>(column.back()));
        // The page's scroll bar covers the buttons' right edge; the column is on screen when
        // each button is, top to bottom.
        if (column.back()->visibleRegion().boundingRect().height() != column.back()->height()) {
            state.SkipWithError("the column is not on screen");
            return;
        }
    }
    const QPoint spot = column[0]->rect().center();
    const QPoint away(300, 20);
    Region region;
    int next = 0;
    for (auto _ : state) {
        if (next == 0) {
            QTest::mouseMove(tree.window.get(), away);
            Pump();
            QTest::mouseMove(column[0], spot);
            Pump();
            next = 1;
        }
        QToolButton* target = column[static_cast<size_t>(next)];
        const int before = paints[static_cast<size_t>(next)]->Count();
        region.Start();
        QTest::mouseMove(target, spot);
        Pump();
        state.SetIterationTime(region.Stop());
        if (!target->underMouse() || paints[static_cast<size_t>(next)]->Count() == before) {
            state.SkipWithError("the move did not repaint the next tool button");
            break;
        }
        next = (next + 1) % WalkButtons;
    }
}
BENCHMARK(BM_Walk_QToolButton)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the whole switch of the demo's form: the animated slide from its first group to its last
// and back, every frame, the final layout and its repaint, with frame pacing off (nothing
// waits for a display), against one whole QToolBox page switch between the same two pages
// with its repaint. The table also divides the switch by its frames, for information.

void BM_DemoSwitch_Ombrel(benchmark::State& state) {
    DemoTree tree;
    vcl::Application->SetFramePacing(false);
    TOmbrelGroup* first = tree.bar->GetGroup(0);
    TOmbrelGroup* last = tree.bar->GetGroup(tree.bar->GroupCount() - 1);
    int frames = 0;
    vcl::Application->OnMessagesProcessed = [&frames] { ++frames; };
    Region region;
    bool toLast = true;
    long long totalFrames = 0;
    for (auto _ : state) {
        TOmbrelGroup* target = toLast ? last : first;
        frames = 0;
        region.Start();
        tree.bar->SetActive(target);
        Pump();
        state.SetIterationTime(region.Stop());
        region.NoteFrames(frames);
        if (tree.bar->ActiveGroup() != target || frames == 0) {
            state.SkipWithError("the switch did not run");
            break;
        }
        totalFrames += frames;
        toLast = !toLast;
    }
    vcl::Application->OnMessagesProcessed = nullptr;
    vcl::Application->SetFramePacing(true);
    state.counters[FramesCounter] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DemoSwitch_Ombrel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DemoSwitch_QToolBox(benchmark::State& state) {
    auto demo = std::make_unique<DemoTree>();
    ToolBoxTree tree(*demo->bar, QSize(demo->form->Width(), demo->form->Height()));
    demo.reset();
    const int last = tree.box->count() - 1;
    Region region;
    int page = 0;
    for (auto _ : state) {
        page = page == 0 ? last : 0;
        region.Start();
        tree.box->setCurrentIndex(page);
        Pump();
        state.SetIterationTime(region.Stop());
        region.NoteFrames(1);
    }
}
BENCHMARK(BM_DemoSwitch_QToolBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bench

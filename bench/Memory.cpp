// Memory per button: resident bytes that 8 × 50 buttons add to a shown bar, against what
// 8 × 50 QToolButtons add to a shown QToolBox. Each measurement runs in a fresh child
// process (this binary again, with MemoryChildFlag), so neither side inherits the other's
// heap, caches or freed pages, and every repetition starts from the same state.
//
// In the child: build the tree without buttons in a window tall enough to show a whole group,
// show it, expand every group once, and read the counters; then add the buttons, expand every
// group once more so every button is painted (a control's surface exists from its first
// paint), and read the counters again. The difference, divided by the buttons, is the cost of
// a button, its surface included.

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "Harness.h"

extern char** environ;

namespace bench {

namespace {

using namespace ombrel;

constexpr int Groups = 8, ButtonsPerGroup = 50;
// Tall enough that an expanded group shows all its buttons on both sides, so every button is
// painted: 25 + 50 × 60 below the bar's other headers; the tool box's pages need less.
const Shape TallShape{Groups, 0, 400, 3400};

struct Counters {
    long long rss = 0;   // resident bytes, from /proc/self/statm
    long long heap = 0;  // bytes malloc has handed out, arena and mmapped chunks
};

Counters Read() {
    // Freed pages go back to the system first, so that resident bytes count live memory and
    // neither side is flattered by reusing pages it touched and freed earlier.
    malloc_trim(0);
    Counters c;
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    c.rss = resident * sysconf(_SC_PAGESIZE);
    const struct mallinfo2 info = mallinfo2();
    c.heap = static_cast<long long>(info.uordblks + info.hblkhd);
    return c;
}

// Per button: resident bytes and heap bytes once everything was painted, and heap bytes
// before the first paint (the objects without their surfaces).
void Report(const Counters& before, const Counters& unpainted, const Counters& after, int buttons) {
    std::printf("%lld %lld %lld\n", (after.rss - before.rss) / buttons, (after.heap - before.heap) / buttons,
                (unpainted.heap - before.heap) / buttons);
    std::fflush(stdout);
}

void ExpandEach(BarTree& tree) {
    for (TOmbrelGroup* group : tree.groups) {
        tree.bar->SetActive(group);
        Pump();
    }
}

int OmbrelChild() {
    BarTree tree(TallShape);
    ExpandEach(tree);
    const Counters before = Read();
    for (int g = 0; g < Groups; ++g) tree.AddButtons(g, ButtonsPerGroup);
    const Counters unpainted = Read();
    ExpandEach(tree);
    const Counters after = Read();
    for (TOmbrelGroup* group : tree.groups)
        for (int b = 0; b < group->ButtonCount(); ++b)
            if (group->GetButton(b)->PaintCount() == 0) {
                std::fprintf(stderr, "memory child: a button was never painted\n");
                return 1;
            }
    Report(before, unpainted, after, Groups * ButtonsPerGroup);
    return 0;
}

// Records which tool buttons were painted; its table is sized before the first reading, so
// it adds nothing to what is measured.
class PaintedButtons : public QObject {
public:
    PaintedButtons() {
        FSeen.reserve(4 * Groups * ButtonsPerGroup);
        qApp->installEventFilter(this);
    }
    ~PaintedButtons() override { qApp->removeEventFilter(this); }
    size_t Count() const { return FSeen.size(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QToolButton*>(object)) FSeen.insert(object);
        return false;
    }

private:
    std::unordered_set<QObject*> FSeen;
};

void ExpandEach(ToolBoxTree& tree) {
    for (int page = 0; page < Groups; ++page) {
        tree.box->setCurrentIndex(page);
        Pump();
    }
}

int QtChild() {
    ToolBoxTree tree(TallShape);
    PaintedButtons painted;
    ExpandEach(tree);
    const Counters before = Read();
    for (int g = 0; g < Groups; ++g) tree.AddButtons(g, ButtonsPerGroup);
    const Counters unpainted = Read();
    ExpandEach(tree);
    const Counters after = Read();
    if (painted.Count() != static_cast<size_t>(Groups * ButtonsPerGroup)) {
        std::fprintf(stderr, "memory child: %zu of %d tool buttons were painted\n", painted.Count(),
                     Groups * ButtonsPerGroup);
        return 1;
    }
    Report(before, unpainted, after, Groups * ButtonsPerGroup);
    return 0;
}

// Runs this binary as a memory child and reads its two figures.
bool Measure(const char* which, long long (&figures)[3], std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string flag = std::string(MemoryChildFlag) + which;
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, const_cast<char*>(flag.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        error = "could not start the memory child";
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text.c_str(), "%lld %lld %lld", &figures[0], &figures[1], &figures[2]) != 3) {
        error = std::string("the memory child (") + which + ") failed";
        return false;
    }
    return true;
}

void MemoryCase(benchmark::State& state, const char* which) {
    long long figures[3] = {};
    for (auto _ : state) {
        std::string error;
        if (!Measure(which, figures, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters[BytesCounter] = static_cast<double>(figures[0]);
    state.counters[HeapCounter] = static_cast<double>(figures[1]);
    state.counters[UnpaintedHeapCounter] = static_cast<double>(figures[2]);
}

void BM_Memory_Ombrel(benchmark::State& state) { MemoryCase(state, "ombrel"); }
void BM_Memory_QToolButton(benchmark::State& state) { MemoryCase(state, "qt"); }
BENCHMARK(BM_Memory_Ombrel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_QToolButton)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunMemoryChild(const std::string& which) {
    if (which == "ombrel") return OmbrelChild();
    if (which == "qt") return QtChild();
    std::fprintf(stderr, "unknown memory child '%s'\n", which.c_str());
    return 2;
}

}  // namespace bench

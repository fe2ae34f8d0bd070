#pragma once
// What the benchmark cases share: the two trees that are compared (a side bar in a form, a
// QToolBox in a plain window, both shown on the offscreen platform), a pump that dispatches
// everything pending the same way for both, and the registry of the comparison table.

#include <benchmark/benchmark.h>

#include <QIcon>
#include <QImage>
#include <QToolBox>
#include <QToolButton>
#include <QSize>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

namespace bench {

// Dispatches posted events and then everything else pending, paints included; both sides of
// every case use it, so neither gets a cheaper way to reach the screen.
void Pump();

// Shows a top-level window and waits until the platform has exposed it.
void ShowWindow(QWidget* window);

// The icons both sides draw: 32 × 32, distinct colours, each shared by every button showing
// it (the bar through its image list, the tool buttons through QIcon's implicit sharing).
const std::vector<QImage>& Icons();
const QIcon& PeerIcon(int index);

struct Shape {
    int groups = 8;
    int buttons = 50;
    int width = 400;   // window client size; the bar and the tool box are 100 wide at its left
    int height = 600;
    // When set, building stops once it has taken this long; the tree is then incomplete.
    double budgetSeconds = 0;
    // Buttons that count their Paint calls (CountingButton), for the cases that report them.
    bool countPaints = false;
};

// A button that counts every call of Paint: paint cycles and repaints of a freed surface alike.
class CountingButton : public ombrel::TOmbrelButton {
public:
    using TOmbrelButton::TOmbrelButton;
    long long Paints() const { return FPaints; }

protected:
    void Paint() override {
        ++FPaints;
        TOmbrelButton::Paint();
    }

private:
    long long FPaints = 0;
};

// A form holding an alLeft bar with `groups` groups of `buttons` buttons, captions and images
// set the way an application sets them. The form owns everything.
struct BarTree {
    explicit BarTree(const Shape& shape, bool show = true);
    ~BarTree();

    void AddButtons(int group, int count);
    BarTree(const BarTree&) = delete;
    bool countPaints = false;
    BarTree& operator=(const BarTree&) = delete;

    bool complete = true;
    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    vcl::TImageList* images = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;
};

// The peer: a QToolBox with one page per group, each page a QVBoxLayout of QToolButtons
// (auto-raise, icon above text) with the same captions and icons.
struct ToolBoxTree {
    explicit ToolBoxTree(const Shape& shape, bool show = true);
    // The peer of a bar that is already built: one page per group with its caption, one tool
    // button per button with its caption and its image from the bar's image list, the box as
    // wide and as tall as the bar, in a window of `window`'s size.
    ToolBoxTree(const ombrel::TOmbrel& bar, QSize window, bool show = true);
    ~ToolBoxTree();
    ToolBoxTree(const ToolBoxTree&) = delete;
    ToolBoxTree& operator=(const ToolBoxTree&) = delete;

    void AddButtons(int page, int count);

    std::unique_ptr<QWidget> window;
    QToolBox* box = nullptr;
    std::vector<QWidget*> pages;

    QToolButton* Button(int page, int index) const;
};

// The demo's own form (examples/sidebar.form: four groups, 480 × 400, its icons in one image
// list), read from the file the demo reads, and shown.
struct DemoTree {
    DemoTree();
    ~DemoTree();
    DemoTree(const DemoTree&) = delete;
    DemoTree& operator=(const DemoTree&) = delete;

    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
};

// Times one region of an iteration with a steady clock, for benchmarks that use manual time:
// what lies outside the region (draining events, moving the pointer back) is not counted.
// Under callgrind (--instructions) a region also switches instruction counting on and off;
// the first region of each run is left out there, as it warms caches the others find warm.
class Region {
public:
    void Start();
    double Stop();
    // Frames drawn inside the region just stopped, for the instructions per frame.
    void NoteFrames(int frames);

private:
    std::chrono::steady_clock::time_point FStart;
    bool FCounting = false;
    bool FCounted = false;
    int FRegions = 0;
};

// One row of the comparison table. `ours` and `peer` name benchmarks (function name plus any
// arguments, e.g. "BM_FormLoad_Ombrel/1"); `value` picks what is compared.
enum class Value { Time, TimePerFrame, Bytes };
struct Row {
    std::string name;     // what ours does
    std::string pairing;  // what the peer does
    std::string ours;
    std::string peer;
    Value value = Value::Time;
    double goal = 1.0;  // met when ours / peer ≤ goal; 0: for information, no goal
    bool instructions = false;  // counted under callgrind with --instructions
};
const std::vector<Row>& Rows();

// One row of the scale table: benchmarks that time GrowthSizes buttons; `peer` empty when Qt
// has no peer. Met when the growth from the second size to the third is at most
// GrowthExponentGoal and ours is within GrowthPeerGoal times the peer at the largest size.
inline constexpr int GrowthSizes[] = {1000, 3000, 10000};
inline constexpr double GrowthExponentGoal = 1.1, GrowthPeerGoal = 2.0;
struct GrowthRow {
    std::string name;
    std::string ours;
    std::string peer;
    std::string counter;  // the counter (seconds, one per size) both read
};
inline constexpr const char* BuildCounter = "build_s";
inline constexpr const char* NameCounter = "name_s";
inline constexpr const char* DestroyCounter = "destroy_s";
inline constexpr const char* TimeCounter = "time_s";  // the whole timed step of a size
// A scale case times every size in each repetition and reports each as a counter of its own.
inline std::string GrowthCounter(const std::string& counter, int size) { return counter + "@" + std::to_string(size); }
const std::vector<GrowthRow>& GrowthRows();

// Counter names the cases report and the table reads.
inline constexpr const char* FramesCounter = "frames";
inline constexpr const char* BytesCounter = "bytes_per_button";
inline constexpr const char* HeapCounter = "heap_per_button";
inline constexpr const char* UnpaintedHeapCounter = "heap_per_button_unpainted";
inline constexpr const char* PaintsCounter = "paint_cycles_per_move";
inline constexpr const char* PaintCallsCounter = "paint_calls_per_move";

// --instructions: main() runs the instruction rows' benchmarks again under callgrind, each in
// a child of its own (Instructions.cpp); the child writes its counted regions and frames to
// the file that CountFileFlag names.
inline constexpr const char* InstructionsFlag = "--instructions";
inline constexpr const char* CountFileFlag = "--count-file=";
void SetCountFile(const std::string& path);
struct Instructions {
    double perRegion = 0;
    double perFrame = 0;  // 0 when the regions drew no frames
    std::string error;
};
Instructions CountInstructions(const std::string& benchmark);

// The memory cases measure in a fresh child process: main() hands this argument to
// RunMemoryChild before anything else.
inline constexpr const char* MemoryChildFlag = "--memory-child=";
int RunMemoryChild(const std::string& which);

}  // namespace bench

#pragma once
// What the benchmark cases share: the two trees that are compared (a side bar in a form, a
// QToolBox in a plain window, both shown on the offscreen platform), a pump that dispatches
// everything pending the same way for both, and the registry of the comparison table.

#include <benchmark/benchmark.h>

#include <QIcon>
#include <QImage>
#include <QToolBox>
#include <QToolButton>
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
};

// A form holding an alLeft bar with `groups` groups of `buttons` buttons, captions and images
// set the way an application sets them. The form owns everything.
struct BarTree {
    explicit BarTree(const Shape& shape, bool show = true);
    ~BarTree();

    void AddButtons(int group, int count);
    BarTree(const BarTree&) = delete;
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
    ~ToolBoxTree();
    ToolBoxTree(const ToolBoxTree&) = delete;
    ToolBoxTree& operator=(const ToolBoxTree&) = delete;

    void AddButtons(int page, int count);

    std::unique_ptr<QWidget> window;
    QToolBox* box = nullptr;
    std::vector<QWidget*> pages;
};

// Times one region of an iteration with a steady clock, for benchmarks that use manual time:
// what lies outside the region (draining events, moving the pointer back) is not counted.
class Region {
public:
    void Start() { FStart = std::chrono::steady_clock::now(); }
    double Stop() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    }

private:
    std::chrono::steady_clock::time_point FStart;
};

// One row of the comparison table. `ours` and `peer` name benchmarks (function name plus any
// arguments, e.g. "BM_Layout_Ombrel"); `value` picks what is compared; a row with `pending`
// set has no benchmarks yet and prints the note instead of figures.
enum class Value { Time, TimePerFrame, Bytes };
struct Row {
    std::string name;
    std::string ours;
    std::string peer;
    Value value = Value::Time;
    double goal = 1.0;  // met when ours / peer ≤ goal
    std::string pending;
};
const std::vector<Row>& Rows();

// Counter names the cases report and the table reads.
inline constexpr const char* FramesCounter = "frames";
inline constexpr const char* BytesCounter = "bytes_per_button";
inline constexpr const char* HeapCounter = "heap_per_button";
inline constexpr const char* UnpaintedHeapCounter = "heap_per_button_unpainted";

// The memory cases measure in a fresh child process: main() hands this argument to
// RunMemoryChild before anything else.
inline constexpr const char* MemoryChildFlag = "--memory-child=";
int RunMemoryChild(const std::string& which);

}  // namespace bench

// Runs every case and its peer in one run and prints three tables on stdout: the comparison
// with Qt's peers (medians over the repetitions; with --instructions also in instructions,
// counted under callgrind), the scale table (1k to 10k buttons, beside the peers) and the cost
// of one layout pass against the number of members. Google Benchmark's own per-run lines go
// to stderr.

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "Harness.h"

namespace bench {

// Drives the benchmark run and turns its results into text tables. Results travel by name: the
// collector files each benchmark under "function/arguments", and the printers look up the same
// strings, taken from the row lists or written out in the code. A renamed benchmark therefore
// still compiles and merely shows up as not run. Missing figures are carried as NAN or as a reason
// in words until a cell is printed. Collecting has to finish before printing, and the optional
// instruction counts are gathered between the two.
const std::vector<Row>& Rows() {
    // Built on the first call and kept for the whole run, so returned references stay valid. The
    // initialisers are positional and follow the field order of Row; a row that stops early takes
    // the defaults, for example no instruction counting.
    static const std::vector<Row> rows = {
        {"layout 8x50, nothing changed: UpdateGroups", "QToolBox: invalidate() + activate() of the box's and every page's layout",
         "BM_Layout_Ombrel", "BM_Layout_QToolBox", Value::Time, 0.3},
        {"layout 8x50 after a 20 px resize: the bar's SetHeight", "QToolBox resized by 20 px + activate()",
         "BM_LayoutResize_Ombrel", "BM_LayoutResize_QToolBox", Value::Time, 0.5},
        {"whole switch of the demo's form, first <-> last, pacing off", "one whole QToolBox page switch, same pages, with its repaint",
         "BM_DemoSwitch_Ombrel", "BM_DemoSwitch_QToolBox", Value::Time, 1.0, true},
        {"  the same switch per frame (information)", "the same page switch",
         "BM_DemoSwitch_Ombrel", "BM_DemoSwitch_QToolBox", Value::TimePerFrame, 0, true},
        {"hot tracking, one button: the pointer enters its hot zone", "the pointer enters an autoRaise QToolButton",
         "BM_HotTrack_Ombrel", "BM_HotTrack_QToolButton", Value::Time, 0.2, true},
        {"hot tracking, walking down a column of 10, per move", "the same walk down autoRaise QToolButtons",
         "BM_Walk_Ombrel", "BM_Walk_QToolButton", Value::Time, 0.2, true},
        {"form load 50x20 with icons (an image list: one strip)", "QUiLoader, the same icons from one strip decoded once",
         "BM_FormLoad_Ombrel/1", "BM_FormLoad_QUiLoader/1", Value::Time, 0.5},
        {"form load 50x20 without icons", "QUiLoader, the same .ui without icons",
         "BM_FormLoad_Ombrel/0", "BM_FormLoad_QUiLoader/0", Value::Time, 0.5},
        {"memory per button 8x50, every button painted (RSS)", "per QToolButton in a QToolBox, every button painted",
         "BM_Memory_Ombrel", "BM_Memory_QToolButton", Value::Bytes, 0.75},
    };
    return rows;
}

namespace {

// An entry may hold nothing but an error, with the time still at 0, so readers have to check the
// error before using the figures.
struct Result {
    double ns = 0;  // real time per iteration
    std::map<std::string, double> counters;
    std::string error;
};

// The library reports a time in the unit the benchmark chose; multiplying by this factor brings
// all cases to nanoseconds. A run of 1.5 in milliseconds becomes 1.5 * 1e6 = 1,500,000 ns.
double ToNs(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
    }
    // Reached only by a value outside the cases above; the figure is then taken as nanoseconds
    // already.
    return 1;
}

// Shows the usual console lines (on stderr) and keeps each benchmark's median; a benchmark
// run without repetitions keeps its single run.
class Collector : public benchmark::ConsoleReporter {
public:
    // Without options the console reporter writes neither colour codes nor tabular counters, so
    // its lines stay plain when redirected.
    Collector() : ConsoleReporter(OO_None) {}
    std::map<std::string, Result> results;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The key is put together from function name and arguments only. The full run name can
            // also carry suffixes such as the minimum time or the repetition count, and with those
            // the names in the row lists would no longer match.
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The library computes no aggregates for a single repetition, so that run itself has
            // to stand in for the median. With several repetitions the individual runs are passed
            // over here.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // Tested before the filter below, so that an error in one repetition is kept even
            // though individual repetitions are otherwise dropped. A median that arrives later
            // does not clear it.
            if (run.error_occurred) {
                results[key].error = run.error_message;
                continue;
            }
            if (!median && !single) continue;
            Result& r = results[key];
            r.ns = run.GetAdjustedRealTime() * ToNs(run.time_unit);
            // In a median run every counter holds its own median, taken separately from that of
            // the time.
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
        }
    }
};

// The unit changes at 1,000 ns and at 1,000,000 ns: 1,500 ns prints as "1.50 us". Milliseconds are
// the largest unit, so two seconds print as "2000.00 ms".
std::string FormatTime(double ns) {
    char text[32];
    if (ns < 1e3) std::snprintf(text, sizeof text, "%.0f ns", ns);
    else if (ns < 1e6) std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    return text;
}

// Whole bytes are kept up to 10 KiB, so that small per-button figures keep their detail: 10,000
// prints as "10000 B", 12,288 as "12.0 KiB". The magnitude picks the unit, so a negative figure is
// scaled like a positive one.
std::string FormatBytes(double bytes) {
    char text[32];
    if (std::fabs(bytes) < 10 * 1024) std::snprintf(text, sizeof text, "%.0f B", bytes);
    else std::snprintf(text, sizeof text, "%.1f KiB", bytes / 1024);
    return text;
}

// The compared figure of one side, or false with the reason.
bool Figure(const std::map<std::string, Result>& results, const std::string& name, Value value, double& out,
            std::string& why) {
    auto it = results.find(name);
    if (it == results.end()) {
        why = "not run";
        return false;
    }
    const Result& r = it->second;
    // Has to come before the figures are read, since an entry made by an error alone would pass
    // for a time of 0.
    if (!r.error.empty()) {
        why = "error: " + r.error;
        return false;
    }
    auto counter = [&r](const char* key) {
        auto c = r.counters.find(key);
        return c == r.counters.end() ? double(NAN) : c->second;
    };
    switch (value) {
        case Value::Time: out = r.ns; break;
        case Value::TimePerFrame: {
            const double frames = counter(FramesCounter);
            // A side that reports no frame count is treated as one single frame and keeps its
            // whole time. With 12 frames, 6,000,000 ns become 500,000 ns per frame.
            out = std::isnan(frames) ? r.ns : r.ns / frames;
            break;
        }
        case Value::Bytes: out = counter(BytesCounter); break;
    }
    // This is where a memory row ends when its benchmark ran but did not report the bytes counter.
    if (std::isnan(out)) {
        why = "no figure";
        return false;
    }
    return true;
}

std::string Format(Value value, double figure) {
    return value == Value::Bytes ? FormatBytes(figure) : FormatTime(figure);
}

// Thousands are the smallest unit: 45,300 prints as "45.3 k" and 2,500,000 as "2.50 M".
std::string FormatCount(double instructions) {
    char text[32];
    if (instructions < 1e6) std::snprintf(text, sizeof text, "%.1f k", instructions / 1e3);
    else std::snprintf(text, sizeof text, "%.2f M", instructions / 1e6);
    return text;
}

// Instruction counts per benchmark, counted once each (two rows share the switch).
using Counts = std::map<std::string, Instructions>;

// Every name of a flagged row gets an entry, failed counts included, and InstructionCells relies
// on that. Each count is a full run in a child process, so repeated names are skipped: the four
// flagged rows name eight benchmarks but need six runs.
Counts CountAll() {
    Counts counts;
    for (const Row& row : Rows()) {
        if (!row.instructions) continue;
        for (const std::string& name : {row.ours, row.peer}) {
            if (counts.count(name)) continue;
            std::fprintf(stderr, "counting the instructions of %s under callgrind\n", name.c_str());
            counts[name] = CountInstructions(name);
        }
    }
    return counts;
}

// "ours peer ratio" in instructions for a row, or the reason there are none.
std::string InstructionCells(const Row& row, const Counts& counts) {
    // An empty map means that counting was not asked for. Otherwise CountAll has walked the same
    // rows, so at() finds both names; filling the map in another way would make it throw.
    if (!row.instructions || counts.empty()) return "";
    const Instructions& ours = counts.at(row.ours);
    const Instructions& peer = counts.at(row.peer);
    if (!ours.error.empty() || !peer.error.empty()) return "  " + (ours.error.empty() ? peer.error : ours.error);
    const bool perFrame = row.value == Value::TimePerFrame;
    const double a = perFrame ? ours.perFrame : ours.perRegion, b = perFrame ? peer.perFrame : peer.perRegion;
    char text[96];
    std::snprintf(text, sizeof text, "  %10s %10s %6.2f", FormatCount(a).c_str(), FormatCount(b).c_str(), a / b);
    return text;
}

// Shared by the heading and the rows, so the columns line up. The last field has no width and
// takes the instruction cells or the reason for a missing figure. The widths before it and their
// spaces add up to 106, the length of the rule below the heading.
constexpr const char* RowFormat = "%-62s %10s %10s %9s %6s %4s%s\n";

void PrintComparison(const std::map<std::string, Result>& results, const Counts& counts) {
    std::printf("\neach case against its Qt peer (the line below a case names the peer's side)\n");
    std::printf(RowFormat, "case", "ours", "peer", "ours/peer", "goal", "met",
                counts.empty() ? "" : "  instructions: ours       peer  ratio");
    std::printf("%s\n", std::string(counts.empty() ? 106 : 142, '-').c_str());
    for (const Row& row : Rows()) {
        double ours = 0, peer = 0;
        std::string why;
        const bool haveOurs = Figure(results, row.ours, row.value, ours, why);
        // The peer is looked up only when our side has a figure, so the reason kept is that of the
        // first side that failed, and havePeer means that both figures exist.
        const bool havePeer = haveOurs && Figure(results, row.peer, row.value, peer, why);
        char goal[16] = "-";
        if (row.goal > 0) std::snprintf(goal, sizeof goal, "<=%.2g", row.goal);
        // A row with a goal counts as not met when a figure is missing; a row for information
        // shows a dash instead.
        if (!havePeer) {
            std::printf(RowFormat, row.name.c_str(), haveOurs ? Format(row.value, ours).c_str() : "-", "-", "-", goal,
                        row.goal > 0 ? "no" : "-", ("  " + why).c_str());
        } else {
            const double ratio = ours / peer;
            char cell[16];
            std::snprintf(cell, sizeof cell, "%.3f", ratio);
            // The unrounded ratio decides: 150 ns against 600 ns gives 0.250 and meets a goal of
            // 0.3, while 0.3004 prints as 0.300 and still misses it.
            std::printf(RowFormat, row.name.c_str(), Format(row.value, ours).c_str(), Format(row.value, peer).c_str(),
                        cell, goal, row.goal > 0 ? (ratio <= row.goal ? "yes" : "no") : "-",
                        InstructionCells(row, counts).c_str());
        }
        std::printf("    vs %s\n", row.pairing.c_str());
    }
    // What the rows rest on, for reading them.
    auto counter = [&results](const char* bench, const char* key) {
        // Gives NAN for a case that was filtered out or lacks the counter, so the lines below are
        // still printed, with nan in that place.
        auto it = results.find(bench);
        if (it == results.end()) return double(NAN);
        auto c = it->second.counters.find(key);
        return c == it->second.counters.end() ? double(NAN) : c->second;
    };
    std::printf("\nwhole switch of the demo's form: %.0f frames\n", counter("BM_DemoSwitch_Ombrel", FramesCounter));
    std::printf("walking down a column, per move: %.3f paint cycles and %.3f Paint calls (0 and 0 when only the feedback is drawn)\n",
                counter("BM_Walk_Ombrel", PaintsCounter), counter("BM_Walk_Ombrel", PaintCallsCounter));
    std::printf("memory, heap in use per button (malloc): %s ours, %s peer; before the first paint: %s ours, %s peer\n",
                FormatBytes(counter("BM_Memory_Ombrel", HeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_QToolButton", HeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_Ombrel", UnpaintedHeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_QToolButton", UnpaintedHeapCounter)).c_str());
    std::printf("whole-process start-up and RSS against a QToolBox program: scripts/bench-process\n");
}

// Time of one scale benchmark at one size (the median of its counter in seconds), NAN when it
// did not run.
double TimeAt(const std::map<std::string, Result>& results, const std::string& bench, int size,
              const std::string& counter) {
    // Each size has its own counter, such as "build_s@3000". The counters hold seconds, and the
    // factor turns them into the nanoseconds FormatTime expects: 0.0042 s prints as "4.20 ms".
    auto it = results.find(bench);
    if (it == results.end() || !it->second.error.empty()) return NAN;
    auto c = it->second.counters.find(GrowthCounter(counter, size));
    return c == it->second.counters.end() ? double(NAN) : c->second * 1e9;
}

void PrintGrowth(const std::map<std::string, Result>& results) {
    constexpr int Small = GrowthSizes[0], Middle = GrowthSizes[1], Large = GrowthSizes[2];
    std::printf("\nat scale: 1k, 3k and 10k buttons; exponent of growth from 3k to 10k (1.0 is linear)\n");
    std::printf("goal: exponent <= %.2g and, where Qt has a peer, within %.2gx of it at 10k\n", GrowthExponentGoal,
                GrowthPeerGoal);
    std::printf("%-40s %10s %10s %10s %6s %12s %6s %9s %4s\n", "operation", "1k", "3k", "10k", "exp", "QToolBox 10k",
                "exp", "ours/peer", "met");
    std::printf("%s\n", std::string(116, '-').c_str());
    // The cast matters, as integer division would turn 10000 / 3000 into 3.
    const double span = std::log(double(Large) / Middle);
    bool any = false;
    for (const GrowthRow& row : GrowthRows()) {
        const double t1 = TimeAt(results, row.ours, Small, row.counter),
                     t3 = TimeAt(results, row.ours, Middle, row.counter),
                     t10 = TimeAt(results, row.ours, Large, row.counter);
        // Drops a row only when it has no figure at any size, as after a filtered run; a partly
        // measured row stays, with dashes.
        if (std::isnan(t1) && std::isnan(t3) && std::isnan(t10)) continue;
        any = true;
        // For a time that grows as size to the power k, this quotient of logarithms is k. From 3
        // ms to 10 ms it gives 1.0; from 3 ms to 12 ms it gives about 1.15, which misses the goal
        // of 1.1.
        const double exponent = std::log(t10 / t3) / span;
        const bool peered = !row.peer.empty();
        const double p3 = peered ? TimeAt(results, row.peer, Middle, row.counter) : NAN;
        const double p10 = peered ? TimeAt(results, row.peer, Large, row.counter) : NAN;
        const double peerExponent = std::log(p10 / p3) / span;
        const double ratio = t10 / p10;
        // Comparisons with NAN are false, so a missing figure cannot count as met. Without a peer
        // the exponent alone decides; the smallest size is shown but not judged.
        const bool met = exponent <= GrowthExponentGoal && (!peered || ratio <= GrowthPeerGoal);
        auto time = [](double ns) { return std::isnan(ns) ? std::string("-") : FormatTime(ns); };
        auto number = [](double x) {
            char text[16] = "-";
            if (!std::isnan(x)) std::snprintf(text, sizeof text, "%.2f", x);
            return std::string(text);
        };
        std::printf("%-40s %10s %10s %10s %6s %12s %6s %9s %4s\n", row.name.c_str(), time(t1).c_str(), time(t3).c_str(),
                    time(t10).c_str(), number(exponent).c_str(), time(p10).c_str(), number(peerExponent).c_str(),
                    number(ratio).c_str(), std::isnan(exponent) || (peered && std::isnan(ratio)) ? "no" : met ? "yes" : "no");
    }
    if (!any) std::printf("(not run)\n");
}

void PrintScale(const std::map<std::string, Result>& results) {
    std::printf("\none layout pass against the number of members\n");
    std::printf("%8s  %16s %14s  %16s %14s\n", "members", "bar: groups", "per group", "group: buttons", "per button");
    std::printf("%s\n", std::string(74, '-').c_str());
    std::vector<std::string> notes;
    for (int n : {10, 100, 1000, 10000}) {
        const std::string arg = "/" + std::to_string(n);
        // Called twice per benchmark, for the whole pass and for the share of one member. Only the
        // first call records an error, so its note appears once.
        auto cell = [&](const std::string& bench, bool perMember) {
            auto it = results.find(bench + arg);
            if (it == results.end()) return std::string("-");
            if (!it->second.error.empty()) {
                if (!perMember) notes.push_back(bench + arg + ": " + it->second.error);
                return std::string("skipped");
            }
            return FormatTime(perMember ? it->second.ns / n : it->second.ns);
        };
        std::printf("%8d  %16s %14s  %16s %14s\n", n, cell("BM_ScaleGroups", false).c_str(),
                    cell("BM_ScaleGroups", true).c_str(), cell("BM_ScaleButtons", false).c_str(),
                    cell("BM_ScaleButtons", true).c_str());
    }
    // Held back until here so that the reasons do not break up the table.
    for (const std::string& note : notes) std::printf("%s\n", note.c_str());

    std::printf("\nreading a form file against the number of components\n");
    std::printf("%-30s %10s %14s %14s\n", "file", "members", "read", "per member");
    std::printf("%s\n", std::string(71, '-').c_str());
    const std::pair<const char*, const char*> reads[] = {{"buttons in one group", "BM_ScaleReadButtons/10000"},
                                                         {"buttons in one group", "BM_ScaleReadButtons/100000"},
                                                         {"groups in one bar", "BM_ScaleReadGroups/10000"},
                                                         {"image lists", "BM_ScaleReadImageLists/30000"}};
    for (const auto& [what, bench] : reads) {
        const auto it = results.find(bench);
        // The member count is read from the benchmark's name, so the two cannot disagree. An entry
        // therefore needs a number after its slash; stoi throws without one.
        const int n = std::stoi(std::string(bench).substr(std::string(bench).find('/') + 1));
        const bool ran = it != results.end() && it->second.error.empty();
        std::printf("%-30s %10d %14s %14s\n", what, n, ran ? FormatTime(it->second.ns).c_str() : "-",
                    ran ? FormatTime(it->second.ns / n).c_str() : "-");
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    // The last argument keeps a platform the caller has already set. Qt reads the variable when
    // the application object is built, so this has to come before both places that build one.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Looked for in a pass of its own, so that a memory child leaves before any benchmark is
        // set up or run in its process.
        if (arg.rfind(bench::MemoryChildFlag, 0) == 0) {
            QApplication app(argc, argv);
            return bench::RunMemoryChild(arg.substr(std::string(bench::MemoryChildFlag).size()));
        }
    }
    // Our own flags are taken out before Google Benchmark reads the rest.
    bool instructions = false;
    // Starts behind the program name. Arguments to keep are moved down in place, which works
    // because kept never runs ahead of i: program, --instructions and a filter become program and
    // filter, with kept at 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == bench::InstructionsFlag) instructions = true;
        else if (arg.rfind(bench::CountFileFlag, 0) == 0) bench::SetCountFile(arg.substr(std::string(bench::CountFileFlag).size()));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    // Built before any benchmark can create a widget. It also removes the options Qt itself knows,
    // which would otherwise be refused as unrecognised below.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Collector reporter;
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The children are started without the instructions flag, so they do not count again in turn.
    const bench::Counts counts = instructions ? bench::CountAll() : bench::Counts{};
    bench::PrintComparison(reporter.results, counts);
    bench::PrintGrowth(reporter.results);
    bench::PrintScale(reporter.results);
    benchmark::Shutdown();
    // Missed goals and failed cases show in the tables only; they do not change the exit status.
    return 0;
}

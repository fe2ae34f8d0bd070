// Runs every case and its peer in one run and prints two tables on stdout: the comparison
// with Qt's peers (medians over the repetitions) and the cost of one layout pass against the
// number of members. Google Benchmark's own per-run lines go to stderr.

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "Harness.h"

namespace bench {

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"layout: UpdateGroups 8x50 vs QToolBox page switch + activate", "BM_Layout_Ombrel", "BM_Layout_QToolBox", Value::Time, 0.5, ""},
        {"layout after resize (WM_SIZE) vs same peer", "BM_LayoutResize_Ombrel", "BM_Layout_QToolBox", Value::Time, 0.5, ""},
        {"hot tracking: move into hot zone vs autoRaise enter", "BM_HotTrack_Ombrel", "BM_HotTrack_QToolButton", Value::Time, 0.25, ""},
        {"group switch 1st->4th, per frame vs one page switch", "BM_Switch_Ombrel", "BM_Switch_QToolBox", Value::TimePerFrame, 1.0, ""},
        {"memory per button 8x50 (RSS) vs per QToolButton", "BM_Memory_Ombrel", "BM_Memory_QToolButton", Value::Bytes, 1.0, ""},
        {"form load 50x20 vs QUiLoader", "BM_FormLoad_Ombrel", "BM_FormLoad_QUiLoader", Value::Time, 1.0, ""},
    };
    return rows;
}

namespace {

struct Result {
    double ns = 0;  // real time per iteration
    std::map<std::string, double> counters;
    std::string error;
};

double ToNs(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
    }
    return 1;
}

// Shows the usual console lines (on stderr) and keeps each benchmark's median; a benchmark
// run without repetitions keeps its single run.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_None) {}
    std::map<std::string, Result> results;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred) {
                results[key].error = run.error_message;
                continue;
            }
            if (!median && !single) continue;
            Result& r = results[key];
            r.ns = run.GetAdjustedRealTime() * ToNs(run.time_unit);
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
        }
    }
};

std::string FormatTime(double ns) {
    char text[32];
    if (ns < 1e3) std::snprintf(text, sizeof text, "%.0f ns", ns);
    else if (ns < 1e6) std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    return text;
}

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
            out = std::isnan(frames) ? r.ns : r.ns / frames;
            break;
        }
        case Value::Bytes: out = counter(BytesCounter); break;
    }
    if (std::isnan(out)) {
        why = "no figure";
        return false;
    }
    return true;
}

std::string Format(Value value, double figure) {
    return value == Value::Bytes ? FormatBytes(figure) : FormatTime(figure);
}

void PrintComparison(const std::map<std::string, Result>& results) {
    std::printf("\n%-62s %12s %12s %10s %6s  %s\n", "case", "ours", "peer", "ours/peer", "goal", "met?");
    std::printf("%s\n", std::string(112, '-').c_str());
    for (const Row& row : Rows()) {
        if (!row.pending.empty()) {
            std::printf("%-62s %12s %12s %10s %6s  %s\n", row.name.c_str(), "-", "-", "-", "-", row.pending.c_str());
            continue;
        }
        double ours = 0, peer = 0;
        std::string why;
        const bool haveOurs = Figure(results, row.ours, row.value, ours, why);
        const bool havePeer = haveOurs && Figure(results, row.peer, row.value, peer, why);
        char goal[16];
        std::snprintf(goal, sizeof goal, "<=%.2g", row.goal);
        if (!havePeer) {
            std::printf("%-62s %12s %12s %10s %6s  %s\n", row.name.c_str(), haveOurs ? Format(row.value, ours).c_str() : "-",
                        "-", "-", goal, why.c_str());
            continue;
        }
        const double ratio = ours / peer;
        std::printf("%-62s %12s %12s %10.3f %6s  %s\n", row.name.c_str(), Format(row.value, ours).c_str(),
                    Format(row.value, peer).c_str(), ratio, goal, ratio <= row.goal ? "yes" : "NO");
    }
    // What the rows rest on, for reading them.
    auto counter = [&results](const char* bench, const char* key) {
        auto it = results.find(bench);
        if (it == results.end()) return double(NAN);
        auto c = it->second.counters.find(key);
        return c == it->second.counters.end() ? double(NAN) : c->second;
    };
    std::printf("\nswitch: %.0f frames per switch; whole switch %s (ours), page switch %s (peer)\n",
                counter("BM_Switch_Ombrel", FramesCounter),
                FormatTime(results.count("BM_Switch_Ombrel") ? results.at("BM_Switch_Ombrel").ns : NAN).c_str(),
                FormatTime(results.count("BM_Switch_QToolBox") ? results.at("BM_Switch_QToolBox").ns : NAN).c_str());
    std::printf("memory, heap in use per button (malloc): %s ours, %s peer; before the first paint: %s ours, %s peer\n",
                FormatBytes(counter("BM_Memory_Ombrel", HeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_QToolButton", HeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_Ombrel", UnpaintedHeapCounter)).c_str(),
                FormatBytes(counter("BM_Memory_QToolButton", UnpaintedHeapCounter)).c_str());
}

void PrintScale(const std::map<std::string, Result>& results) {
    std::printf("\none layout pass against the number of members\n");
    std::printf("%8s  %16s %14s  %16s %14s\n", "members", "bar: groups", "per group", "group: buttons", "per button");
    std::printf("%s\n", std::string(74, '-').c_str());
    std::vector<std::string> notes;
    for (int n : {10, 100, 1000, 10000}) {
        const std::string arg = "/" + std::to_string(n);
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
        const int n = std::stoi(std::string(bench).substr(std::string(bench).find('/') + 1));
        const bool ran = it != results.end() && it->second.error.empty();
        std::printf("%-30s %10d %14s %14s\n", what, n, ran ? FormatTime(it->second.ns).c_str() : "-",
                    ran ? FormatTime(it->second.ns / n).c_str() : "-");
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(bench::MemoryChildFlag, 0) == 0) {
            QApplication app(argc, argv);
            return bench::RunMemoryChild(arg.substr(std::string(bench::MemoryChildFlag).size()));
        }
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Collector reporter;
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintComparison(reporter.results);
    bench::PrintScale(reporter.results);
    benchmark::Shutdown();
    return 0;
}

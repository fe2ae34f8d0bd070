// Instruction counts of the timed regions, which the machine's load does not move: this
// binary runs one benchmark again under callgrind with counting off, each Region switches it
// on for its span (Harness.cpp), and the child reports how many regions and frames it
// counted. The figure is the instructions of the whole run divided by those regions. The run
// lasts long enough (two seconds of regions, slowed down by callgrind) that every case gets
// regions beyond the first of each run, which Region leaves out.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Harness.h"

extern char** environ;

namespace bench {

namespace {

// The "summary:" (or "totals:") line of a callgrind output file: instructions collected.
double CollectedInstructions(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    double total = -1;
    while (std::getline(in, line)) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) total = std::stod(line.substr(line.find(':') + 1));
    }
    return total;
}

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's benchmark lines and tables would only repeat the parent's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Instructions CountInstructions(const std::string& benchmark) {
    Instructions result;
    QTemporaryDir dir;
    const std::string out = dir.filePath("callgrind.out").toStdString();
    const std::string counts = dir.filePath("counts").toStdString();
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        result.error = "cannot find this binary";
        return result;
    }
    exe[n] = 0;
    const int rc = Run({"valgrind", "--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + out, exe,
                        "--benchmark_filter=^" + benchmark + "(/|$)", "--benchmark_min_time=2",
                        "--benchmark_repetitions=1", std::string(CountFileFlag) + counts});
    if (rc != 0) {
        result.error = rc < 0 ? "valgrind did not run" : "the counted run failed";
        return result;
    }
    long long regions = 0, frames = 0;
    std::ifstream(counts) >> regions >> frames;
    const double total = CollectedInstructions(out);
    if (regions <= 0 || total < 0) {
        result.error = "no region was counted";
        return result;
    }
    result.perRegion = total / static_cast<double>(regions);
    result.perFrame = frames > 0 ? total / static_cast<double>(frames) : 0;
    return result;
}

}  // namespace bench

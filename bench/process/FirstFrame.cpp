// Loaded into a Qt program with LD_PRELOAD: when the program has painted its first frame
// (the first paint event has been handled and the pixels flushed, which the next turn of the
// event loop follows), it writes the wall-clock time and its resident memory to the file
// OMBREL_FIRST_FRAME_OUT names, and ends the process. The same probe runs in both programs.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// VmRSS and VmHWM of /proc/self/status, in KiB.
void ReadMemory(long long& rss, long long& peak) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::sscanf(line.c_str(), "VmRSS: %lld", &rss);
        std::sscanf(line.c_str(), "VmHWM: %lld", &peak);
    }
}

void Report() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long long rss = 0, peak = 0;
    ReadMemory(rss, peak);
    if (FILE* out = std::fopen(std::getenv("OMBREL_FIRST_FRAME_OUT"), "w")) {
        std::fprintf(out, "%lld %lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, rss, peak);
        std::fclose(out);
    }
    // For a look at where the pages are: the mappings and malloc's arenas, after the figures.
    if (const char* path = std::getenv("OMBREL_FIRST_FRAME_SMAPS")) {
        std::ifstream smaps("/proc/self/smaps");
        std::ofstream copy(path);
        copy << smaps.rdbuf();
        copy.close();
        if (FILE* arenas = std::fopen((std::string(path) + ".malloc").c_str(), "w")) {
            malloc_info(0, arenas);
            std::fclose(arenas);
        }
    }
    std::_Exit(0);
}

class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!FSeen && event->type() == QEvent::Paint && object->isWidgetType()) {
            FSeen = true;
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
    bool FSeen = false;
};

void Install() {
    if (!std::getenv("OMBREL_FIRST_FRAME_OUT")) return;
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)

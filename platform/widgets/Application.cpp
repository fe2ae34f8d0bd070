/*
 * Pumps Qt's events on request and, when that drew a frame on a real display, holds the caller
 * until the next frame is due. Drawing code reports frames through NoteFrameDrawn, which sets a
 * flag shared across the file; ProcessMessages clears it, dispatches, then tests it.
 */
#include "ombrel/platform/widgets/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>

namespace vcl {

namespace {

TApplication TheApplication;
bool FrameDrawn = false;

bool RealDisplay() {
    const QString platform = QGuiApplication::platformName();
    // The platform name is empty until a QGuiApplication exists, which counts as no display.
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}

}  // namespace

TApplication* const Application = &TheApplication;

void TApplication::NoteFrameDrawn() { FrameDrawn = true; }

void TApplication::ProcessMessages() {
    if (!QCoreApplication::instance()) return;
    FrameDrawn = false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (FrameDrawn && PacesFrames()) WaitForNextFrame();
    if (OnMessagesProcessed) {
        // Calls a copy, so the observer may replace or clear OnMessagesProcessed while it runs.
        const auto observer = OnMessagesProcessed;
        observer();
    }
}

bool TApplication::PacesFrames() const { return FFramePacing && RealDisplay(); }

void TApplication::WaitForNextFrame() {
    double hz = 60.0;
    // Rates under 20 Hz, including an unreported 0, fall back to 60.
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->refreshRate() >= 20.0)
        hz = screen->refreshRate();
    const long long interval = static_cast<long long>(1e9 / hz);
    const long long now = Clock().nsecsElapsed();
    const long long due = FLastFrameNs + interval;
    if (now < due) QThread::usleep(static_cast<unsigned long>((due - now) / 1000));
    // At 60 Hz the interval is 16,666,666 ns: with the last frame at 100,000,000 and now at
    // 110,000,000, it sleeps 6,666 µs and records 116,666,666. A late call records now instead, so
    // missed frames are not made up in a burst.
    FLastFrameNs = std::max(now, due);
}

int TApplication::Run() { return QCoreApplication::instance() ? QCoreApplication::exec() : 0; }

}  // namespace vcl

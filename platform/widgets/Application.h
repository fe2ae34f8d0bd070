#pragma once
// TApplication: the class library's application object over the running QApplication.

#include <functional>

namespace vcl {

class TApplication {
public:
    // Dispatches everything pending (posted events, paints) and returns. On a real display a
    // call that flushed painted pixels to the screen lasts until the display's next frame, so
    // that frame-by-frame animations without timers are seen frame by frame; on the offscreen
    // and minimal platforms nothing waits.
    void ProcessMessages();
    // Runs the Qt event loop until the application quits.
    int Run();

    // Frame pacing is on by default on real displays; applications may turn it off.
    bool FramePacing() const { return FFramePacing; }
    void SetFramePacing(bool on) { FFramePacing = on; }
    // Whether ProcessMessages waits for the next frame after painting: pacing is on and the
    // platform is a real display (never offscreen or minimal).
    bool PacesFrames() const;

    // Called at the end of every ProcessMessages: the place for tools and tests that observe
    // each frame of an animation. It may destroy controls; callers of ProcessMessages guard.
    std::function<void()> OnMessagesProcessed;

    // Called by controls that blitted a frame to their window.
    static void NoteFrameDrawn();

private:
    void WaitForNextFrame();
    bool FFramePacing = true;
    long long FLastFrameNs = 0;
};

// The application object, usable once a QApplication exists.
extern TApplication* const Application;

}  // namespace vcl

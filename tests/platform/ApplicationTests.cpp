// The application object: ProcessMessages, its observer and frame pacing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "Probes.h"
#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/widgets/Form.h"

namespace platform_tests {
namespace {

using namespace vcl;

// Runs the shared application object's message pump against posted Qt events, queued calls and
// pending paints, and checks that the observer callback runs once per ProcessMessages call, after
// that work. The sink counts user events, so an observer can record how many had arrived before it
// ran. All tests use one global Application, so the fixture clears the observer and restores
// pacing after each test; the observers capture locals by reference and must not outlive their
// test.
class TEventSink : public QObject {
public:
    bool event(QEvent* e) override {
        // Other events must reach QObject, which also carries out queued invokeMethod calls;
        // swallowing them here would lose the "queued call" entry.
        if (e->type() != QEvent::User) return QObject::event(e);
        ++Received;
        return true;
    }
    int Received = 0;
};

// Leaves the application object as the next test expects it.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application->OnMessagesProcessed = nullptr;
        Application->SetFramePacing(true);
    }
};

TEST_F(ApplicationTest, ProcessMessagesDispatchesPostedEventsThenTellsTheObserver) {
    TEventSink sink;
    Journal journal;
    QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
    QMetaObject::invokeMethod(&sink, [&] { journal.push_back("queued call"); }, Qt::QueuedConnection);
    Application->OnMessagesProcessed = [&] {
        journal.push_back("observer saw " + std::to_string(sink.Received) + " event");
    };
    Application->ProcessMessages();
    EXPECT_EQ(journal, (Journal{"queued call", "observer saw 1 event"}));
    Application->ProcessMessages();
    // Two entries from the first call plus one more observer entry make 3.
    EXPECT_EQ(journal.size(), 3u) << "the observer runs once per call, also when nothing was pending";
}

TEST_F(ApplicationTest, ObserverMayReplaceOrClearItself) {
    int calls = 0;
    Application->OnMessagesProcessed = [&] {
        ++calls;
        Application->OnMessagesProcessed = nullptr;
    };
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, PendingPaintOfAShownControlRunsInProcessMessages) {
    TForm form;
    auto* probe = new TProbe(&form, nullptr);
    probe->SetBounds(0, 0, 20, 20);
    probe->SetParent(&form);
    form.Show();
    Application->ProcessMessages();
    // Showing the form may already have painted the probe, so the test compares against this
    // count, not zero.
    const int before = probe->PaintCount();
    probe->Invalidate();
    EXPECT_TRUE(probe->PaintPending());
    Application->ProcessMessages();
    EXPECT_FALSE(probe->PaintPending());
    EXPECT_EQ(probe->PaintCount(), before + 1);
}

TEST_F(ApplicationTest, FramePacingNeverWaitsOnTheOffscreenPlatform) {
    EXPECT_TRUE(Application->FramePacing()) << "on by default";
    EXPECT_FALSE(Application->PacesFrames());
    Application->SetFramePacing(false);
    EXPECT_FALSE(Application->FramePacing());
    EXPECT_FALSE(Application->PacesFrames());
}

TEST_F(ApplicationTest, ObserverMayDestroyTheControlBeingPainted) {
    auto* form = new TForm(nullptr);
    auto* probe = new TProbe(form, nullptr);
    probe->SetBounds(0, 0, 20, 20);
    probe->SetParent(form);
    form->Show();
    probe->Invalidate();
    TGuard<TProbe> guard(probe);
    Application->OnMessagesProcessed = [&] { delete form; };
    Application->ProcessMessages();
    EXPECT_FALSE(guard);
    // The observer has to go before the next call, or it would delete the same form again.
    Application->OnMessagesProcessed = nullptr;
    Application->ProcessMessages();
}

}  // namespace
}  // namespace platform_tests

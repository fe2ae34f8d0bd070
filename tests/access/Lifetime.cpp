// The focus item and its handlers against controls that go away under them.

#include "AccessFixture.h"

namespace access_test {
namespace {

// Focus returns to the edit after the bar is gone, so the next Tab must step straight to the push
// button, with no stop where the bar was.
TEST(Lifetime, AFocusedBarCanBeDeleted) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    delete w.bar;
    w.bar = nullptr;
    QApplication::processEvents();
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
}

TEST(Lifetime, AClickHandlerMayDeleteTheBarItRunsFrom) {
    Window w;
    w.Button("Inbox")->OnClick = [&w](vcl::TComponent*) {
        delete w.bar;
        w.bar = nullptr;
    };
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    QTest::keyClick(w.bar, Qt::Key_Return);
    // The handler alone sets this to null during the key click, so the check also proves that
    // Return reached Inbox.
    EXPECT_EQ(w.bar, nullptr);
    QApplication::processEvents();
}

TEST(Lifetime, WhenTheFocusedButtonGoesTheItemFallsBackToItsHeader) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Down);
    // The first Down went to Inbox and the second to Outbox, so the button deleted here is the one
    // holding the focus item.
    delete w.Button("Outbox");
    w.Settle();
    EXPECT_EQ(w.FocusName(), "[Mail]");
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w.FocusName(), "Inbox");
}

TEST(Lifetime, WhenTheFocusedGroupGoesTheItemMovesToTheExpandedHeader) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_End);
    ASSERT_EQ(w.FocusName(), "[Tasks]");
    delete w.tasks;
    w.Settle();
    EXPECT_EQ(w.FocusName(), "[Mail]");
    EXPECT_TRUE(w.bar->Navigator()->ShowsFocus());
}

TEST(Lifetime, ABarWithoutGroupsTakesFocusAndIgnoresTheKeys) {
    Window w;
    // The groups go before the bar has focus, so Tab enters a bar that is already empty.
    delete w.mail;
    delete w.calendar;
    delete w.tasks;
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.bar);
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.FocusName(), "none");
    w.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
}

TEST(Lifetime, ASwitchStartedByKeyLetsKeysThroughWithoutHarm) {
    Window w;
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_End);  // Tasks
    int frame = 0;
    // The slide runs inside the Space click below, so keys can reach it midway only from this
    // callback.
    vcl::Application->OnMessagesProcessed = [&] {
        // Keys pressed while the groups slide are dropped, Tab still leaves.
        if (++frame == 2) QTest::keyClick(w.bar, Qt::Key_Up);
        // Relies on the increment in the check above, so the two must keep their order.
        if (frame == 3) QTest::keyClick(w.bar, Qt::Key_Tab);
    };
    QTest::keyClick(w.bar, Qt::Key_Space);
    // The callback refers to locals of this test and must not outlive them.
    vcl::Application->OnMessagesProcessed = nullptr;
    w.Settle();
    EXPECT_EQ(w.bar->ActiveGroup(), w.tasks);
    EXPECT_EQ(QApplication::focusWidget(), w.push);
    // Had the Up in frame 2 counted, the item would have left this header.
    EXPECT_EQ(w.FocusName(), "[Tasks]");
}

}  // namespace
}  // namespace access_test

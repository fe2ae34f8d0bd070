// The focus item's frame: drawn only while the bar has focus that came, or was used, by
// keyboard; a pointer-only session shows not one pixel or paint cycle more; no mark stays.

#include "AccessFixture.h"

namespace access_test {
namespace {

// Rows of the surface where a and b differ, or an empty range.
struct Rows {
    // Both stay -1 when nothing differs; otherwise the range includes both ends.
    int First = -1, Last = -1;
};
// Scans from the top, so First is set once and Last is overwritten by each later row that differs.
// The bounds come from a; b is expected to be the same size.
Rows ChangedRows(const QImage& a, const QImage& b) {
    Rows rows;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (rows.First < 0) rows.First = y;
                rows.Last = y;
            }
    return rows;
}

// With OMBREL_ACCESS_PNG=DIR set, the framed surfaces are written there to be looked at.
void SaveForALook(const QImage& image, const char* name) {
    const QString dir = qEnvironmentVariable("OMBREL_ACCESS_PNG");
    if (!dir.isEmpty()) image.save(dir + "/" + name);
}

TEST(FocusFrame, TabInFramesTheHeaderAloneAndTabOutLeavesNoMark) {
    Window w;
    const Picture before(w);
    w.Key(Qt::Key_Tab);
    const Picture focused(w);
    // Surfaces follow the order of Window::Controls: the bar at 0, Mail at 1 and its six buttons
    // at 2 to 7.
    const Rows rows = ChangedRows(before.surfaces[1], focused.surfaces[1]);  // Mail
    EXPECT_GE(rows.First, 0) << "the header shows a frame";
    EXPECT_LT(rows.Last, w.bar->HeaderHeight()) << "only within the header";
    SaveForALook(focused.surfaces[1], "header-focus.png");
    for (size_t i = 0; i < before.surfaces.size(); ++i)
        if (i != 1) EXPECT_EQ(before.surfaces[i], focused.surfaces[i]) << "control " << i;
    // The second Tab moves on to the push button, and the whole picture must return to what it
    // was.
    w.Key(Qt::Key_Tab);
    EXPECT_TRUE(SamePixels(before, Picture(w)));
}

TEST(FocusFrame, TheFrameFollowsTheItemAndLeavesTheOldOneClean) {
    Window w;
    const Picture before(w);
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_Down);
    const Picture onInbox(w);
    EXPECT_EQ(before.surfaces[1], onInbox.surfaces[1]) << "the header's frame is gone";
    ombrel::TOmbrelButton* inbox = w.Button("Inbox");
    const Rows rows = ChangedRows(before.surfaces[2], onInbox.surfaces[2]);
    // Confines the change to the button's last 20 rows. If no pixel changed, First is -1 and this
    // fails too.
    EXPECT_GE(rows.First, inbox->Height() - 20) << "around the caption, clear of the pointer's outline square";
    SaveForALook(onInbox.surfaces[2], "button-focus.png");
    w.edit->setFocus();  // focus leaves by any way
    w.Settle();
    EXPECT_TRUE(SamePixels(before, Picture(w)));
}

TEST(FocusFrame, APressOnAHeaderFocusesWithoutAPixelOrAPaint) {
    Window w;
    const Picture before(w);
    // Mail is already the expanded group, so the press has no switch to animate and only moves the
    // focus.
    QTest::mouseClick(w.mail, Qt::LeftButton, {}, QPoint(10, 10));
    w.Settle();
    ASSERT_EQ(QApplication::focusWidget(), w.bar);
    const Picture after(w);
    EXPECT_TRUE(SamePixels(before, after));
    // Equal pixels could hide a needless repaint; equal paint counts rule that out.
    EXPECT_EQ(before.paints, after.paints);
    w.Key(Qt::Key_Down);
    EXPECT_NE(before.surfaces[2], Picture(w).surfaces[2]) << "a key used in the bar shows where the item is";
}

TEST(FocusFrame, APressOnAnotherHeaderMovesAFrameTheKeyboardShowed) {
    Window w;
    w.Key(Qt::Key_Tab);
    QTest::mouseClick(w.tasks, Qt::LeftButton, {}, QPoint(10, 10));
    w.Settle();
    EXPECT_EQ(w.FocusName(), "[Tasks]");
    // The pointer moved the item, but the frame stays on because the keyboard had already shown
    // it.
    EXPECT_TRUE(w.bar->Navigator()->ShowsFocus());
}

TEST(FocusFrame, LeavingTheWindowHidesTheFrameAndComingBackShowsIt) {
    Window w;
    const Picture before(w);
    w.Key(Qt::Key_Tab);
    // A second top-level window takes the activation away, while the focus item stays where it was
    // in the bar.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.Settle();
    EXPECT_TRUE(SamePixels(before, Picture(w)));
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    w.Settle();
    // The frame is back without another key, because the focus had come by keyboard before.
    EXPECT_NE(before.surfaces[1], Picture(w).surfaces[1]);
}

TEST(FocusFrame, AmpersandsInCaptionsAreNoMnemonics) {
    Window w;
    // In Qt's own buttons this text would make Alt+M a shortcut; here the ampersand is an ordinary
    // character.
    w.mail->SetCaption("&Mail");
    w.Key(Qt::Key_Tab);
    w.Key(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(w.FocusName(), "[&Mail]");
    EXPECT_EQ(w.bar->ActiveGroup(), w.mail);
}

}  // namespace
}  // namespace access_test

// Drawing done while a control handles a pointer move that Qt delivered reaches the window
// when the move has been handled, in one blit of what was drawn; a pass that is already on its
// way takes it along instead, and drawing at any other time waits for the next pass as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <vector>

#include "ombrel/platform/widgets/CustomControl.h"
#include "ombrel/platform/widgets/Form.h"
#include "support/Pixels.h"
#include "support/Pump.h"

namespace platform_tests {
namespace {

using namespace vcl;

using testing_support::Pump;

// A lime face; a move draws a short black line at the pointer's row (one or two batches of
// lines), a leave draws a red one along the top. Notes the rectangle of every paint event.
class TMoveProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<QRect> Blits;
    int Batches = 1;
    TCustomControl* AlsoDrawOn = nullptr;  // drawn on during the move as well
    bool DeleteSelfAfterDrawing = false;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
    void MouseMove(TShiftState, int, int y) override {
        for (int b = 0; b < Batches; ++b) {
            const TCanvas::TBatch batch(*Canvas());
            Canvas()->Pen()->SetColor(clBlack);
            Canvas()->MoveTo(4 + 10 * b, y);
            Canvas()->LineTo(12 + 10 * b, y);
        }
        if (AlsoDrawOn) {
            AlsoDrawOn->Canvas()->Pen()->SetColor(clBlue);
            AlsoDrawOn->Canvas()->MoveTo(2, 2);
            AlsoDrawOn->Canvas()->LineTo(2, 9);
        }
        if (DeleteSelfAfterDrawing) delete this;
    }
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_MOUSELEAVE) {
            Canvas()->Pen()->SetColor(clRed);
            Canvas()->MoveTo(0, 0);
            Canvas()->LineTo(Width(), 0);
        }
        TCustomControl::WndProc(message);
    }
    void paintEvent(QPaintEvent* event) override {
        Blits.push_back(event->region().boundingRect());
        TCustomControl::paintEvent(event);
    }
};

class PointerMoveBlit : public testing::Test {
protected:
    void SetUp() override {
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        QCoreApplication::processEvents();
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 120);
        for (int i = 0; i < 2; ++i) {
            probes[i] = new TMoveProbe(form);
            probes[i]->SetBounds(20 + 70 * i, 30, 60, 40);
            probes[i]->SetParent(form);
        }
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Pump();
        for (TMoveProbe* p : probes) p->Blits.clear();
    }
    void TearDown() override { delete form; }

    // The colour the window shows at a pixel of a control.
    QRgb Shown(QWidget* control, int x, int y) const {
        const QImage* shown = testing_support::BackingImage(form);
        if (!shown) return 0;
        return shown->pixel(control->mapTo(form, QPoint(x, y))) & 0xFFFFFF;
    }

    TForm* form = nullptr;
    TMoveProbe* probes[2] = {};
};

// QTest's move delivers the move and returns: what the move drew is on the window already,
// sent as one blit however many batches drew it.
TEST_F(PointerMoveBlit, WhatAMoveDrewIsShownOnceTheMoveIsHandled) {
    for (int batches : {1, 2}) {
        TMoveProbe& p = *probes[0];
        p.Batches = batches;
        p.Blits.clear();
        const int y = 10 + batches;
        QTest::mouseMove(&p, QPoint(30, y));
        ASSERT_EQ(p.Blits.size(), 1u) << batches << " batches";
        EXPECT_EQ(p.Blits[0], QRect(4, y, 8 + 10 * (batches - 1), 1)) << batches << " batches";
        EXPECT_EQ(Shown(&p, 4, y), 0x000000u);
        EXPECT_EQ(Shown(&p, 11 + 10 * (batches - 1), y), 0x000000u);
        EXPECT_EQ(Shown(&p, 30, y + 1), 0x00FF00u);
        Pump();
        EXPECT_EQ(p.Blits.size(), 1u) << "nothing more is sent for it";
    }
}

// From one control to the next: the leave of the first asks for a pass, and what the move into
// the second drew goes with that pass, each control blitted once.
TEST_F(PointerMoveBlit, MovingOnToTheNextControlSendsBothInOnePass) {
    QTest::mouseMove(probes[0], QPoint(30, 10));
    Pump();
    probes[0]->Blits.clear();
    QTest::mouseMove(probes[1], QPoint(30, 20));
    Pump();
    ASSERT_EQ(probes[0]->Blits.size(), 1u);
    EXPECT_EQ(probes[0]->Blits[0], QRect(0, 0, 60, 1));
    ASSERT_EQ(probes[1]->Blits.size(), 1u);
    EXPECT_EQ(probes[1]->Blits[0], QRect(4, 20, 8, 1));
    EXPECT_EQ(Shown(probes[0], 30, 0), 0xFF0000u);
    EXPECT_EQ(Shown(probes[1], 8, 20), 0x000000u);
}

// Drawing on another control during the move, and drawing outside any move, wait for the
// next pass, as all drawing outside the paint cycle did; what the move drew on its own control
// then goes with that pass.
TEST_F(PointerMoveBlit, OtherDrawingWaitsForTheNextPass) {
    probes[0]->AlsoDrawOn = probes[1];
    QTest::mouseMove(probes[0], QPoint(30, 12));
    EXPECT_TRUE(probes[0]->Blits.empty());
    EXPECT_TRUE(probes[1]->Blits.empty());
    Pump();
    ASSERT_EQ(probes[0]->Blits.size(), 1u);
    EXPECT_EQ(probes[0]->Blits[0], QRect(4, 12, 8, 1));
    ASSERT_EQ(probes[1]->Blits.size(), 1u);
    EXPECT_EQ(probes[1]->Blits[0], QRect(2, 2, 1, 7));
    EXPECT_EQ(Shown(probes[0], 8, 12), 0x000000u);
    EXPECT_EQ(Shown(probes[1], 2, 5), 0x0000FFu);

    probes[0]->Blits.clear();
    probes[0]->Canvas()->Pen()->SetColor(clBlack);
    probes[0]->Canvas()->MoveTo(40, 5);
    probes[0]->Canvas()->LineTo(40, 25);
    EXPECT_TRUE(probes[0]->Blits.empty());
    Pump();
    ASSERT_EQ(probes[0]->Blits.size(), 1u);
    EXPECT_EQ(probes[0]->Blits[0], QRect(40, 5, 1, 20));
}

// A control that goes while handling the move it drew for leaves nothing owed behind.
TEST_F(PointerMoveBlit, AControlDestroyedByItsMoveHandlerIsForgotten) {
    QPointer<TMoveProbe> gone = probes[0];
    probes[0]->DeleteSelfAfterDrawing = true;
    QTest::mouseMove(probes[0], QPoint(30, 12));
    Pump();
    EXPECT_TRUE(gone.isNull());
    QTest::mouseMove(probes[1], QPoint(30, 12));
    Pump();
    EXPECT_EQ(Shown(probes[1], 8, 12), 0x000000u);
}

}  // namespace
}  // namespace platform_tests

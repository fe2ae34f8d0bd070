// A hot outline may reach the window without a paint pass: its rows are copied straight into the
// window's backing store when nothing else shows over them. Whichever way it went, the window
// must then hold what a paint of the whole window gives: the outline where it shows, cut by the
// group's edge, under a scroll arrow or a widget stacked over it, at any device pixel ratio.

#include <QGraphicsColorizeEffect>
#include <QPaintEvent>
#include <QTest>
#include <functional>

#include "Tree.h"
#include "support/Pixels.h"
#include "support/Pump.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using testing_support::Pump;

// Counts the paint events a widget receives.
class PaintEvents : public QObject {
public:
    explicit PaintEvents(QWidget* widget) : FWidget(widget) { widget->installEventFilter(this); }
    ~PaintEvents() override { FWidget->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }

private:
    QWidget* FWidget;
};

// How the move's outline reached the window.
enum class Route {
    Straight,  // copied into the backing store: no paint event at all
    Repaint,   // a paint pass of its own, run as the move was handled
    NextPass,  // with a pass that was on its way already
    Either,    // a paint owed may be run before or after the move: only the pixels count
};

struct Scene {
    Tree& tree;
    TOmbrelButton* button;
};

struct HotCase {
    const char* name;
    int barWidth, barHeight, buttons;
    int target;      // the button the pointer enters
    int spotY;       // where, in the button's rows (its hot zone's middle column)
    Route route;     // at ratio 1; at other ratios every outline takes a paint pass
    std::function<void(Scene&)> arrange = {};
    int from = -1;   // a button the pointer is on before, or none (the form's background)
    bool settle = true;  // whether what the arrangement asked of Qt is done before the move
    std::function<void(Tree&)> beforeShow = {};
};
void PrintTo(const HotCase& c, std::ostream* os) { *os << c.name; }

const HotCase HotCases[] = {
    {"OnScreen", 100, 400, 3, 0, 20, Route::Straight},
    {"LowerButtonOfTheColumn", 100, 400, 5, 4, 20, Route::Straight},
    // The group ends 35 rows into the second button: its outline is cut there.
    {"PartlyBelowTheGroup", 100, 120, 3, 1, 10, Route::Straight},
    // A narrow bar: the down arrow covers the outline's right edge.
    {"UnderTheDownArrow", 60, 120, 3, 1, 10, Route::Repaint},
    {"UnderAWidgetOfTheForm", 100, 400, 3, 0, 30, Route::Repaint,
     [](Scene& s) {
         auto* cover = new QWidget(s.tree.form);
         cover->setAutoFillBackground(true);
         QPalette palette = cover->palette();
         palette.setColor(QPalette::Window, Qt::red);
         cover->setPalette(palette);
         cover->setGeometry(QRect(s.button->mapTo(s.tree.form, QPoint(s.button->Width() / 2 - 10, 0)), QSize(30, 12)));
         cover->show();
         cover->raise();
     }},
    // Beside a widget of the form that covers none of it.
    {"BesideAWidgetOfTheForm", 100, 400, 3, 0, 30, Route::Straight,
     [](Scene& s) {
         auto* other = new QWidget(s.tree.form);
         other->setAutoFillBackground(true);
         other->setGeometry(QRect(s.button->mapTo(s.tree.form, QPoint(0, 45)), QSize(30, 10)));
         other->show();
         other->raise();
     }},
    {"UnderAGraphicsEffect", 100, 400, 3, 0, 20, Route::Repaint,
     [](Scene& s) {
         auto* effect = new QGraphicsColorizeEffect;
         effect->setColor(Qt::blue);
         s.button->setGraphicsEffect(effect);
     }},
    // A backing store with alpha clears what a paint is begun on: the whole square goes.
    {"TranslucentWindow", 100, 400, 3, 0, 20, Route::Straight, {}, -1, true,
     [](Tree& t) { t.form->setAttribute(Qt::WA_TranslucentBackground); }},
    {"WithAPaintOwed", 100, 400, 3, 0, 20, Route::Either, [](Scene& s) { s.button->Invalidate(); }, -1, false},
    // From the next button: its outline's erasing asked for a pass, and the new one goes with it.
    {"FromTheNextButton", 100, 400, 3, 0, 20, Route::NextPass, {}, 1},
};

QImage WindowImage(QWidget* window) {
    const QImage* shown = testing_support::BackingImage(window);
    return shown ? shown->copy() : QImage();
}

// The first pixel where two pictures of the window differ.
::testing::AssertionResult SamePicture(const QImage& shown, const QImage& painted) {
    if (shown.isNull() || painted.isNull()) return ::testing::AssertionFailure() << "no backing store image";
    if (shown.size() != painted.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (painted.pixel(x, y) & 0xFFFFFF))
                return ::testing::AssertionFailure() << "device pixel " << x << "," << y << " shows " << std::hex
                                                     << (shown.pixel(x, y) & 0xFFFFFF) << ", a paint gives "
                                                     << (painted.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// What the window shows now against what a paint of the whole window gives: the window drawn
// anew, every widget painting what it holds, into a picture of its own.
::testing::AssertionResult ShowsWhatAPaintGives(QWidget* window) {
    return SamePicture(WindowImage(window), window->grab().toImage());
}

class HotBlit : public ::testing::TestWithParam<HotCase> {};

TEST_P(HotBlit, TheWindowShowsWhatAPaintGives) {
    const HotCase& c = GetParam();
    Tree tree(1, c.barHeight, c.barWidth);
    const auto buttons = tree.AddButtons(tree.groups[0], c.buttons);
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetCaption("Button " + std::to_string(i));
    TOmbrelButton* button = buttons[static_cast<size_t>(c.target)];
    if (c.beforeShow) c.beforeShow(tree);
    tree.form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.form));
    QTest::mouseMove(tree.form, QPoint(300, 10));
    Pump();
    const QPoint spot(button->Width() / 2, c.spotY);
    // Once in and out first: a button partly hidden has not been blitted whole yet, and its
    // first outline goes with the rest of its fresh surface.
    QTest::mouseMove(button, spot);
    Pump();
    QTest::mouseMove(tree.form, QPoint(300, 10));
    Pump();
    Scene scene{tree, button};
    if (c.arrange) c.arrange(scene);
    if (c.settle) Pump();
    if (c.from >= 0) {
        QTest::mouseMove(buttons[static_cast<size_t>(c.from)], spot);
        Pump();
    }
    ASSERT_EQ(button->parentWidget()->childAt(button->mapTo(button->parentWidget(), spot)), button);

    const bool atOne = tree.form->devicePixelRatioF() == 1.0;
    const Route route = c.route == Route::Straight && !atOne ? Route::Repaint : c.route;
    PaintEvents paints(button);
    QTest::mouseMove(button, spot);
    ASSERT_TRUE(button->Hot());
    if (route != Route::Either)
        EXPECT_EQ(paints.count > 0, route == Route::Repaint) << "paint events while the move was handled";
    Pump();
    if (route != Route::Either) EXPECT_EQ(paints.count > 0, route != Route::Straight) << "paint events once the pass ran";
    // The outline's top left corner is silver where nothing covers it.
    if (!c.arrange && c.settle && atOne) {
        const QImage shown = WindowImage(tree.form);
        EXPECT_EQ(shown.pixel(button->mapTo(tree.form, QPoint(button->Width() / 2 - 18, 2))) & 0xFFFFFF, 0xC0C0C0u);
    }
    EXPECT_TRUE(ShowsWhatAPaintGives(tree.form)) << "after the move in";

    // On within the hot zone, out of it, in again, pressed, and away: a paint gives each.
    const QPoint steps[] = {spot + QPoint(3, 1), QPoint(2, c.spotY), spot};
    for (const QPoint& step : steps) {
        QTest::mouseMove(button, step);
        EXPECT_TRUE(ShowsWhatAPaintGives(tree.form)) << "after a move to " << step.x() << "," << step.y();
        Pump();
    }
    QTest::mousePress(button, Qt::LeftButton, {}, spot);
    Pump();
    EXPECT_TRUE(ShowsWhatAPaintGives(tree.form)) << "after the press";
    QTest::mouseRelease(button, Qt::LeftButton, {}, spot);
    Pump();
    EXPECT_TRUE(ShowsWhatAPaintGives(tree.form)) << "after the release";
    QTest::mouseMove(tree.form, QPoint(300, 10));
    Pump();
    EXPECT_FALSE(button->Hot());
    EXPECT_TRUE(ShowsWhatAPaintGives(tree.form)) << "after the pointer left";
}

INSTANTIATE_TEST_SUITE_P(Scenes, HotBlit, ::testing::ValuesIn(HotCases), [](const auto& info) {
    return std::string(info.param.name);
});

}  // namespace
}  // namespace layout_tests

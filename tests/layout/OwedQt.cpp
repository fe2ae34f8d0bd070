// What a layout owes Qt: the Qt side of bounds and visibility that change while one runs is
// given once, as the outermost layout returns. The layer's own state and Qt's agree whenever
// code outside a layout looks; a hide and a show again, or a move and a move back, make no Qt
// call; Qt moves siblings from the side they move towards.

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include "Tree.h"

namespace layout_tests {
namespace {

using ombrel::TOmbrelButton;
using ombrel::TOmbrelGroup;

// Counts the show, hide and move events a widget receives, and tells in what order widgets are placed.
class QtEvents : public QObject {
public:
    explicit QtEvents(QWidget* widget, std::vector<QWidget*>* moves = nullptr) : FWidget(widget), FMoves(moves) {
        widget->installEventFilter(this);
    }
    ~QtEvents() override { FWidget->removeEventFilter(this); }
    int shows = 0, hides = 0, moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        if (event->type() == QEvent::Hide) ++hides;
        if (event->type() == QEvent::Move) ++moves;
        // The order in which widgets are placed: each widget once, however many events it gets.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && FMoves &&
            (FMoves->empty() || FMoves->back() != FWidget))
            FMoves->push_back(FWidget);
        return false;
    }

private:
    QWidget* FWidget;
    std::vector<QWidget*>* FMoves;
};

// Every control under `root` shows in Qt as the layer has it.
void ExpectQtAgrees(const vcl::TWinControl* root) {
    for (int i = 0; i < root->ControlCount(); ++i) {
        const vcl::TControl* c = root->Controls(i);
        SCOPED_TRACE(c->ClassName() + std::string(" ") + std::to_string(i));
        EXPECT_EQ(c->geometry(), QRect(c->Left(), c->Top(), std::max(c->Width(), 0), std::max(c->Height(), 0)));
        EXPECT_EQ(c->isHidden(), !c->Visible());
        if (auto* container = dynamic_cast<const vcl::TWinControl*>(c)) ExpectQtAgrees(container);
    }
}

// Three groups of five buttons in a bar short enough that the expanded group overflows.
struct OwedTree {
    OwedTree() : tree(3, 250) {
        for (TOmbrelGroup* group : tree.groups) buttons.push_back(tree.AddButtons(group, 5));
        tree.form->Show();
    }
    ~OwedTree() { tree.form->Hide(); }
    Tree tree;
    std::vector<std::vector<TOmbrelButton*>> buttons;
};

struct Change {
    const char* name;
    std::function<void(OwedTree&)> run;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class QtAfterLayout : public ::testing::TestWithParam<Change> {};

TEST_P(QtAfterLayout, QtShowsTheLayersBoundsAndVisibilityOnceItReturns) {
    OwedTree t;
    GetParam().run(t);
    ExpectQtAgrees(t.tree.form);
}

const Change Changes[] = {
    {"FormTaller", [](OwedTree& t) { t.tree.form->SetHeight(t.tree.form->Height() + 20); }},
    {"FormShorter", [](OwedTree& t) { t.tree.form->SetHeight(t.tree.form->Height() - 20); }},
    {"FormMuchShorter", [](OwedTree& t) { t.tree.form->SetHeight(60); }},
    // Docked: the bar takes the form's height straight back.
    {"BarSetHeightUndoneByDocking", [](OwedTree& t) { t.tree.bar->SetHeight(t.tree.bar->Height() - 20); }},
    {"BarNarrower", [](OwedTree& t) { t.tree.bar->SetWidth(80); }},
    {"ScrollDownTwice", [](OwedTree& t) {
         t.tree.groups[0]->ScrollDown();
         t.tree.groups[0]->ScrollDown();
     }},
    {"ScrollDownAndBarTaller", [](OwedTree& t) {
         t.tree.groups[0]->ScrollDown();
         t.tree.form->SetHeight(t.tree.form->Height() + 200);
     }},
    {"ButtonRemoved", [](OwedTree& t) { delete t.buttons[0][0]; }},
    {"GroupRemoved", [](OwedTree& t) { delete t.tree.groups[1]; }},
    {"ButtonHiddenThenRelaidOut", [](OwedTree& t) {
         t.buttons[0][1]->Hide();
         t.tree.bar->UpdateGroups();
     }},
};
INSTANTIATE_TEST_SUITE_P(Changes, QtAfterLayout, ::testing::ValuesIn(Changes), CaseName<Change>);

TEST(OwedQt, ArrowsHiddenAndShownAgainWhereTheyStandMakeNoQtCall) {
    OwedTree t;
    TOmbrelGroup* expanded = t.tree.groups[0];
    expanded->ScrollDown();
    ASSERT_TRUE(expanded->ScrollUpArrow()->isVisible());
    ASSERT_TRUE(expanded->ScrollDownArrow()->isVisible());
    QtEvents up(expanded->ScrollUpArrow()), down(expanded->ScrollDownArrow());

    t.tree.bar->UpdateGroups();
    expanded->UpdateButtons();
    t.tree.form->SetHeight(t.tree.form->Height() + 20);  // the down arrow moves, shown throughout

    EXPECT_EQ(up.shows + up.hides + down.shows + down.hides, 0);
    EXPECT_EQ(down.moves, 1);
    EXPECT_EQ(expanded->ScrollDownArrow()->geometry().top(), expanded->ScrollDownArrow()->Top());
    ExpectQtAgrees(t.tree.form);
}

TEST(OwedQt, AMoveAndAMoveBackMakeNoQtCall) {
    OwedTree t;
    std::vector<std::unique_ptr<QtEvents>> counters;
    for (TOmbrelGroup* group : t.tree.groups) counters.push_back(std::make_unique<QtEvents>(group));
    const QRect bar = t.tree.bar->geometry();

    t.tree.bar->SetHeight(t.tree.bar->Height() - 20);  // laid out shorter, then docked back

    EXPECT_EQ(t.tree.bar->geometry(), bar);
    for (const auto& c : counters) EXPECT_EQ(c->moves, 0);
}

// Qt moves a widget's pixels only when no sibling above it overlaps where it goes.
TEST(OwedQt, SiblingsReachQtFromTheSideTheyMoveTowards) {
    for (const int dy : {20, -20}) {
        SCOPED_TRACE(dy);
        OwedTree t;
        std::vector<QWidget*> order;
        std::vector<std::unique_ptr<QtEvents>> counters;
        for (TOmbrelGroup* group : t.tree.groups) counters.push_back(std::make_unique<QtEvents>(group, &order));

        t.tree.form->SetHeight(t.tree.form->Height() + dy);

        // The expanded group on top grows or shrinks; the ones below it move.
        const std::vector<QWidget*> groups(t.tree.groups.begin(), t.tree.groups.end());
        if (dy > 0) EXPECT_EQ(order, std::vector<QWidget*>(groups.rbegin(), groups.rend()));
        else EXPECT_EQ(order, groups);
        ExpectQtAgrees(t.tree.form);
    }
}

TEST(OwedQt, HandlersOfANewTopIndexSeeQtSettled) {
    OwedTree t;
    TOmbrelGroup* expanded = t.tree.groups[0];
    int checked = 0;
    QObject::connect(expanded, &TOmbrelGroup::topIndexChanged, [&] {
        ++checked;
        ExpectQtAgrees(t.tree.form);
    });
    expanded->ScrollDown();
    expanded->ScrollUp();
    EXPECT_EQ(checked, 2);
}

TEST(OwedQt, QtIsGivenTheOwedStateOnlyAsTheOutermostDeferralEnds) {
    OwedTree t;
    auto* button = new vcl::TCustomControl(t.tree.form);
    button->SetParent(t.tree.form);
    button->SetBounds(200, 10, 50, 50);
    const QRect was = button->geometry();
    {
        vcl::TQtDeferral outer;
        {
            vcl::TQtDeferral inner;
            button->SetBounds(was.left() + 3, was.top(), was.width(), was.height());
            button->Hide();
        }
        EXPECT_EQ(button->geometry(), was);
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->Left(), was.left() + 3);
        EXPECT_FALSE(button->Visible());
    }
    EXPECT_EQ(button->geometry().left(), was.left() + 3);
    EXPECT_TRUE(button->isHidden());
}

TEST(OwedQt, SettleOwedQtGivesQtEverythingAtOnce) {
    OwedTree t;
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetParent(t.tree.form);
    panel->SetBounds(200, 10, 50, 50);
    vcl::TQtDeferral deferral;
    panel->SetBounds(210, 20, 40, 40);
    panel->Hide();
    vcl::TControl::SettleOwedQt();
    EXPECT_EQ(panel->geometry(), QRect(210, 20, 40, 40));
    EXPECT_TRUE(panel->isHidden());
}

// A nested event loop (a modal dialog opened by a handler) shows the screen as the layer has it.
TEST(OwedQt, AnEventLoopStartedInsideALayoutSeesQtSettled) {
    OwedTree t;
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetParent(t.tree.form);
    panel->SetBounds(200, 10, 50, 50);
    QRect seen;
    {
        vcl::TQtDeferral deferral;
        panel->SetBounds(220, 30, 50, 50);
        QEventLoop loop;
        QTimer::singleShot(1, &loop, [&] {
            seen = panel->geometry();
            loop.quit();
        });
        loop.exec();
    }
    EXPECT_EQ(seen, QRect(220, 30, 50, 50));
}

TEST(OwedQt, ControlsDestroyedWhileOwedAreForgotten) {
    OwedTree t;
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetParent(t.tree.form);
    auto* inner = new vcl::TCustomControl(t.tree.form);
    inner->SetParent(panel);
    auto* survivor = new vcl::TCustomControl(t.tree.form);
    survivor->SetParent(t.tree.form);
    {
        vcl::TQtDeferral deferral;
        panel->SetBounds(10, 10, 80, 80);
        inner->SetBounds(5, 5, 10, 10);
        inner->Hide();
        survivor->SetBounds(250, 5, 20, 20);
        delete t.buttons[0][2];  // the group lays out again and owes its other buttons' moves
        delete panel;            // and with it `inner`
    }
    EXPECT_EQ(survivor->geometry(), QRect(250, 5, 20, 20));
    ExpectQtAgrees(t.tree.form);
}

// Qt code that places a control whose bounds are owed is taken over, as at any other time.
TEST(OwedQt, QtCodePlacingAnOwedControlIsTakenOver) {
    OwedTree t;
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetParent(t.tree.form);
    panel->SetBounds(200, 10, 50, 50);
    {
        vcl::TQtDeferral deferral;
        panel->SetBounds(210, 10, 50, 50);
        panel->QWidget::setGeometry(230, 40, 30, 30);
        EXPECT_EQ(BoxOf(panel), (Box{230, 40, 30, 30}));
    }
    EXPECT_EQ(panel->geometry(), QRect(230, 40, 30, 30));
}

// A control hidden while owed and shown by its parent afterwards takes its owed bounds, not
// the stale ones Qt reports as it shows it.
TEST(OwedQt, AShownParentReportsNoStaleChildGeometry) {
    OwedTree t;
    auto* panel = new vcl::TCustomControl(t.tree.form);
    panel->SetParent(t.tree.form);
    panel->SetBounds(200, 10, 80, 80);
    panel->Hide();
    auto* inner = new vcl::TCustomControl(t.tree.form);
    inner->SetParent(panel);
    inner->SetBounds(1, 1, 10, 10);  // placed while hidden: Qt tells of it as it shows it
    {
        vcl::TQtDeferral deferral;
        inner->SetBounds(20, 20, 10, 10);
        panel->Show();
    }
    EXPECT_EQ(BoxOf(inner), (Box{20, 20, 10, 10}));
    EXPECT_EQ(inner->geometry(), QRect(20, 20, 10, 10));
    EXPECT_TRUE(inner->isVisible());
}

}  // namespace
}  // namespace layout_tests

/*
 * Builds the widget trees that the cases time, ours and the Qt tool box, and measures the timed
 * regions. Both kinds of tree draw on one set of icons, and those made from a Shape also share
 * captions and image order, so that the two sides carry equal content. The destructors free the
 * window and then drain the event queue, so that one case leaves little behind for the next. A
 * Region times the code between Start and Stop; under Valgrind, once SetCountFile has named a
 * file, it also switches callgrind's collection and adds to process-wide totals, which are written
 * out at exit.
 */
#include "Harness.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>
#include <valgrind/callgrind.h>

namespace bench {

// Delivers the posted events first, then what the event loop has ready. Neither call waits for new
// events to arrive, so a Pump on the clock adds no idle time of its own.
void Pump() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Waits until the window is exposed, then drains the queue, so that the first layout and paint are
// not left to a timed region. A window that is not exposed in time only causes a warning.
void ShowWindow(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) qWarning("bench: window was not exposed");
    Pump();
}

const std::vector<QImage>& Icons() {
    static const std::vector<QImage> icons = [] {
        std::vector<QImage> list;
        for (int i = 0; i < 8; ++i) {
            QImage image(32, 32, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels; without the fill, the corners around the circle
            // would be noise.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // Steps of 45 degrees give eight distinct hues, 0 to 315; a ninth icon would need 360,
            // beyond QColor's highest hue of 359.
            painter.setBrush(QColor::fromHsv(i * 45, 200, 220));
            painter.drawEllipse(2, 2, 28, 28);
            list.push_back(image);
        }
        return list;
    }();
    return icons;
}

// The index is not checked and must be 0 to 7; the callers here pass 1 to 7.
const QIcon& PeerIcon(int index) {
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> list;
        for (const QImage& image : Icons()) list.emplace_back(QPixmap::fromImage(image));
        return list;
    }();
    return icons[static_cast<size_t>(index)];
}

namespace {

std::string ButtonCaption(int group, int button) {
    return "Button " + std::to_string(group) + "." + std::to_string(button);
}

}  // namespace

BarTree::BarTree(const Shape& shape, bool show) : countPaints(shape.countPaints) {
    form = new vcl::TForm(nullptr);
    form->SetBounds(0, 0, shape.width, shape.height);
    images = new vcl::TImageList(form);
    images->SetWidth(32);
    images->SetHeight(32);
    for (const QImage& icon : Icons()) images->Add(icon);
    bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    bar->SetImages(images);
    const auto start = std::chrono::steady_clock::now();
    for (int g = 0; g < shape.groups; ++g) {
        // Tested before each group, so a group is never left half filled and the build may overrun
        // the budget by the time of one group. A budget of 0 or less means no limit. After a stop,
        // groups holds only those that were built.
        if (shape.budgetSeconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > shape.budgetSeconds) {
            complete = false;
            break;
        }
        auto* group = new ombrel::TOmbrelGroup(form);
        group->SetParent(bar);
        group->SetCaption("Group " + std::to_string(g));
        // AddButtons finds the group by its index in this list, so it has to be added first.
        groups.push_back(group);
        AddButtons(g, shape.buttons);
    }
    if (show) ShowWindow(form);
}

// Appends to what the group already holds, carrying on its numbering: ten more buttons in a group
// of 50 become 50 to 59, and button 50 gets image 1 + 50 % 7 = 2.
void BarTree::AddButtons(int group, int count) {
    ombrel::TOmbrelGroup* target = groups[static_cast<size_t>(group)];
    const int first = target->ButtonCount();
    for (int b = first; b < first + count; ++b) {
        // BM_Walk_Ombrel casts its buttons to CountingButton without a check, which holds only for
        // a tree built with countPaints set.
        auto* button = countPaints ? new CountingButton(form) : new ombrel::TOmbrelButton(form);
        button->SetParent(target);
        button->SetCaption(ButtonCaption(group, b));
        button->SetImage(1 + b % 7);
    }
}

// A case that has deleted the form itself must set the pointer to null first, as
// BM_GrowLife_Ombrel does; the delete then does nothing.
BarTree::~BarTree() {
    delete form;
    Pump();
}

ToolBoxTree::ToolBoxTree(const Shape& shape, bool show) : window(std::make_unique<QWidget>()) {
    window->resize(shape.width, shape.height);
    box = new QToolBox(window.get());
    box->setGeometry(0, 0, 100, shape.height);
    for (int g = 0; g < shape.groups; ++g) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        pages.push_back(page);
        // The page was made without a parent; addItem hands it to the box, which frees it with the
        // window.
        box->addItem(page, QString("Group %1").arg(g));
        AddButtons(g, shape.buttons);
    }
    if (show) ShowWindow(window.get());
}

void ToolBoxTree::AddButtons(int page, int count) {
    auto* layout = static_cast<QVBoxLayout*>(pages[static_cast<size_t>(page)]->layout());
    // The layout's item count serves as the next button's number, so the page's layout may hold
    // nothing but buttons.
    const int first = layout->count();
    for (int b = first; b < first + count; ++b) {
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setIcon(PeerIcon(1 + b % 7));
        button->setText(QString::fromStdString(ButtonCaption(page, b)));
        // QToolButton is fixed in both directions by default; this lets it follow the page's width
        // while its height stays at the size hint.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(button);
    }
}

// Copies captions, icons and geometry out of the bar and keeps no pointer to it, so the bar can be
// destroyed afterwards, as BM_DemoSwitch_QToolBox does.
ToolBoxTree::ToolBoxTree(const ombrel::TOmbrel& bar, QSize size, bool show) : window(std::make_unique<QWidget>()) {
    window->resize(size);
    box = new QToolBox(window.get());
    box->setGeometry(bar.Left(), bar.Top(), bar.Width(), bar.Height());
    const vcl::TImageList* images = bar.Images();
    for (int g = 0; g < bar.GroupCount(); ++g) {
        const ombrel::TOmbrelGroup* group = bar.GetGroup(g);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        for (int b = 0; b < group->ButtonCount(); ++b) {
            const ombrel::TOmbrelButton* source = group->GetButton(b);
            auto* button = new QToolButton;
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            // Index 0, an index past the list or a missing list leaves the button without an icon.
            if (images && source->ImageIndex() > 0 && source->ImageIndex() < images->Count())
                button->setIcon(QIcon(QPixmap::fromImage(images->Image(source->ImageIndex()))));
            button->setText(QString::fromStdString(source->Caption()));
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            layout->addWidget(button);
        }
        // Takes up the spare height, so the buttons stay together at the top. Being last, it does
        // not shift the positions that Button() looks up.
        layout->addStretch();
        pages.push_back(page);
        box->addItem(page, QString::fromStdString(group->Caption()));
    }
    if (show) ShowWindow(window.get());
}

QToolButton* ToolBoxTree::Button(int page, int index) const {
    return static_cast<QToolButton*>(pages[static_cast<size_t>(page)]->layout()->itemAt(index)->widget());
}

ToolBoxTree::~ToolBoxTree() {
    // Reset by hand because members are destroyed only after the destructor's body, which would be
    // after the Pump.
    window.reset();
    Pump();
}

DemoTree::DemoTree() {
    ombrel::RegisterOmbrelClasses();
    form = new vcl::TForm(nullptr);
    form->RegisterHandler("ButtonClick", [](vcl::TComponent*) {});
    vcl::LoadFormFromFile(*form, BENCH_DEMO_FORM);
    bar = dynamic_cast<ombrel::TOmbrel*>(form->FindComponent("Bar"));
    // The cast gives null both for a missing component and for one of another class. Two groups
    // are the least that a switch from first to last needs.
    if (!bar || bar->GroupCount() < 2) qFatal("bench: %s has no bar named Bar with two groups", BENCH_DEMO_FORM);
    ShowWindow(form);
}

DemoTree::~DemoTree() {
    delete form;
    Pump();
}

// ---- regions, and counting their instructions under callgrind -----------------------------

namespace {

struct CountTotals {
    std::string file;
    long long regions = 0;
    long long frames = 0;
};

CountTotals& Totals() {
    static CountTotals totals;
    return totals;
}

void WriteTotals() {
    const CountTotals& totals = Totals();
    std::ofstream out(totals.file);
    out << totals.regions << " " << totals.frames << "\n";
}

}  // namespace

void SetCountFile(const std::string& path) {
    Totals().file = path;
    // Written at once, so the file exists even if the process aborts and never runs its exit
    // handlers.
    WriteTotals();
    // Totals() was first called above, so its static is destroyed after this handler has run and
    // WriteTotals can still read it.
    std::atexit(WriteTotals);
}

void Region::Start() {
    // With FRegions at 0 the comparison fails and at 1 it passes, so a Region's first start goes
    // uncounted. Without Valgrind or a file, the short circuit leaves FRegions alone.
    FCounting = RUNNING_ON_VALGRIND && !Totals().file.empty() && FRegions++ > 0;
    // The macro flips the collection state instead of setting it, so collection must be off here
    // and each Start needs its Stop.
    if (FCounting) CALLGRIND_TOGGLE_COLLECT;
    FStart = std::chrono::steady_clock::now();
}

double Region::Stop() {
    // The clock is read before the toggle here and after it in Start, which keeps the cost of
    // toggling out of the measured time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    if (FCounting) {
        CALLGRIND_TOGGLE_COLLECT;
        ++Totals().regions;
    }
    // Kept for NoteFrames, which is called after Stop: frames are added only if the region just
    // ended was itself counted, so both totals cover the same regions.
    FCounted = FCounting;
    FCounting = false;
    return seconds;
}

void Region::NoteFrames(int frames) {
    if (FCounted) Totals().frames += frames;
}

}  // namespace bench

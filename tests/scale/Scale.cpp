// Scale checks: a bar of 1,000 groups and a group of 10,000 buttons live through what an
// application does with a bar (build, lay out, show, animated switch, scroll, save, load,
// destroy) with every position still following the layout rules at that size.

#include <gtest/gtest.h>

#include <ombrel/Ombrel.h>

#include <QApplication>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ombrel;

// Frames of one switch whose expanded group is `height` high: the advance grows by one pixel
// per frame from a fifteenth of the travel.
int ExpectedFrames(int height) {
    const int travel = height - 20, step = travel / 15;
    int frames = 0;
    for (long long progress = 0; progress < travel; progress += step + frames) ++frames;
    return frames;
}

// Counts the frames of a running switch through the application's per-frame hook.
class FrameCounter {
public:
    FrameCounter() { vcl::Application->OnMessagesProcessed = [this] { ++FFrames; }; }
    ~FrameCounter() { vcl::Application->OnMessagesProcessed = nullptr; }
    int Take() { return std::exchange(FFrames, 0); }

private:
    int FFrames = 0;
};

void ExpectSettled(TOmbrel& bar) {
    EXPECT_FALSE(bar.Updating());
    EXPECT_FALSE(bar.Scrolling());
    for (int i = 0; i < bar.GroupCount(); ++i)
        if (bar.GetGroup(i)->Sliding()) {
            ADD_FAILURE() << "group " << i << " still sliding";
            return;
        }
}

// Every group stacked from y = 2, collapsed to 20 except the expanded one.
void ExpectStacked(TOmbrel& bar, int expandedHeight) {
    int y = 2;
    for (int i = 0; i < bar.GroupCount(); ++i) {
        TOmbrelGroup* g = bar.GetGroup(i);
        const int h = g == bar.ActiveGroup() ? expandedHeight : 20;
        if (g->Left() != 2 || g->Top() != y || g->Width() != bar.Width() - 4 || g->Height() != h) {
            ADD_FAILURE() << "group " << i << " at (" << g->Left() << ", " << g->Top() << ") " << g->Width() << " x "
                          << g->Height() << ", expected (2, " << y << ") " << bar.Width() - 4 << " x " << h;
            return;
        }
        y += h;
    }
}

// Buttons from the scroll position stacked in 60-pixel slots from y = 25, the ones above it
// parked at -100 and hidden.
void ExpectSlots(TOmbrelGroup& group) {
    for (int i = 0; i < group.ButtonCount(); ++i) {
        TOmbrelButton* b = group.GetButton(i);
        const bool shown = i >= group.TopIndex();
        const int top = shown ? 25 + 60 * (i - group.TopIndex()) : -100;
        if (b->Top() != top || b->Visible() != shown || (shown && b->Height() != 60)) {
            ADD_FAILURE() << "button " << i << " top " << b->Top() << (b->Visible() ? " shown" : " hidden")
                          << ", expected top " << top << (shown ? " shown" : " hidden");
            return;
        }
    }
}

// The sizes the checks are about. Under the sanitizers (an unoptimised, instrumented build)
// they are a tenth: building a group is quadratic by its layout rules (every button that joins
// lays the whole group out again), and at full size that build alone takes minutes there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SizeDivisor = 10;
#else
constexpr int SizeDivisor = 1;
#endif
constexpr int ManyGroups = 1000 / SizeDivisor;
constexpr int ManyButtons = 10000 / SizeDivisor;

TEST(Scale, BarOfAThousandGroupsBuildsSwitchesAndDies) {
    constexpr int Expanded = 216;
    auto* form = new vcl::TForm(nullptr);
    auto* bar = new TOmbrel(form);
    bar->SetAlign(vcl::alNone);
    // Tall enough that the expanded group keeps a real height, so switches have frames.
    bar->SetBounds(0, 0, 100, (ManyGroups - 1) * 20 + Expanded + 4);
    bar->SetParent(form);
    for (int i = 0; i < ManyGroups; ++i) {
        auto* group = new TOmbrelGroup(form);
        group->SetParent(bar);
        group->SetCaption("Group " + std::to_string(i));
    }
    ASSERT_EQ(bar->GroupCount(), ManyGroups);
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(0));
    ExpectStacked(*bar, Expanded);

    form->Show();
    vcl::Application->ProcessMessages();

    FrameCounter frames;
    bar->SetActive(bar->GetGroup(ManyGroups - 1));
    EXPECT_EQ(frames.Take(), ExpectedFrames(Expanded));
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(ManyGroups - 1));
    ExpectSettled(*bar);
    ExpectStacked(*bar, Expanded);

    bar->SetActive(bar->GetGroup(ManyGroups / 2));
    EXPECT_EQ(frames.Take(), ExpectedFrames(Expanded));
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(ManyGroups / 2));
    ExpectSettled(*bar);
    ExpectStacked(*bar, Expanded);

    delete form;
}

// Ten thousand buttons in the first group of a two-group bar, destroyed with the form while
// the group is expanded and scrolled. The bar is short, so a switch has few frames: every
// frame resizes the big group, and the platform's size handling is quadratic in the number of
// children (see the report of the scale checks). The buttons belong to no component and die
// with their group; a form that owns as many buttons is FormOwningManyButtonsIsDestroyed.
TEST(Scale, GroupOfTenThousandButtonsLaysOutSwitchesScrollsAndDies) {
    constexpr int Expanded = 60;
    auto* form = new vcl::TForm(nullptr);
    auto* bar = new TOmbrel(form);
    bar->SetAlign(vcl::alNone);
    bar->SetBounds(0, 0, 100, Expanded + 20 + 4);
    bar->SetParent(form);
    auto* big = new TOmbrelGroup(form);
    big->SetParent(bar);
    auto* small = new TOmbrelGroup(form);
    small->SetParent(bar);
    for (int i = 0; i < ManyButtons; ++i) {
        auto* button = new TOmbrelButton(nullptr);
        button->SetParent(big);
        button->SetCaption("Button " + std::to_string(i));
    }
    form->Show();
    vcl::Application->ProcessMessages();

    ASSERT_EQ(big->ButtonCount(), ManyButtons);
    EXPECT_EQ(big->GetButton(ManyButtons - 1)->Top(), 25 + 60 * (ManyButtons - 1));
    ExpectSlots(*big);
    EXPECT_TRUE(big->ScrollDownArrow()->Visible());
    EXPECT_FALSE(big->ScrollUpArrow()->Visible());

    FrameCounter frames;
    bar->SetActive(small);
    EXPECT_EQ(frames.Take(), ExpectedFrames(Expanded));
    EXPECT_FALSE(big->ScrollDownArrow()->Visible());
    bar->SetActive(big);
    EXPECT_EQ(frames.Take(), ExpectedFrames(Expanded));
    ExpectSettled(*bar);
    ExpectStacked(*bar, Expanded);
    ExpectSlots(*big);

    // One step through the arrow as a user clicks it, then by code, both ways.
    TOmbrelScroll* down = big->ScrollDownArrow();
    down->Perform(vcl::WM_LBUTTONDOWN, 0, vcl::PackPoint(8, 8));
    down->Perform(vcl::WM_LBUTTONUP, 0, vcl::PackPoint(8, 8));
    EXPECT_EQ(big->TopIndex(), 1);
    for (int i = 0; i < 20; ++i) big->ScrollDown();
    EXPECT_EQ(big->TopIndex(), 21);
    EXPECT_TRUE(big->ScrollUpArrow()->Visible());
    vcl::Application->ProcessMessages();
    ExpectSlots(*big);
    for (int i = 0; i < 30; ++i) big->ScrollUp();
    EXPECT_EQ(big->TopIndex(), 0);
    ExpectSlots(*big);

    for (int i = 0; i < 5; ++i) big->ScrollDown();
    vcl::Application->ProcessMessages();
    delete form;
}

// A component that records which components it is told are going, into a list that
// outlives it (compared, never dereferenced).
class RemovalRecorder : public vcl::TComponent {
public:
    RemovalRecorder(vcl::TComponent* owner, std::vector<vcl::TComponent*>& removed)
        : TComponent(owner), FRemoved(removed) {}

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == vcl::opRemove) FRemoved.push_back(component);
    }

private:
    std::vector<vcl::TComponent*>& FRemoved;
};

// A button that counts the ones whose destructor has run.
class CountedButton : public TOmbrelButton {
public:
    explicit CountedButton(vcl::TComponent* owner) : TOmbrelButton(owner) { ++Live; }
    ~CountedButton() override { --Live; }
    static inline int Live = 0;
};

// Destroying a form tells each component's siblings of it; that must stay within reach for a
// form owning every button of a large group (it once took 86 s for 10,000), and every button
// must still be told of, destroyed once and gone from Qt's widgets too.
TEST(Scale, FormOwningManyButtonsIsDestroyed) {
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto* form = new vcl::TForm(nullptr);
    std::vector<vcl::TComponent*> told;
    new RemovalRecorder(form, told);  // the first component: the form frees it last
    auto* bar = new TOmbrel(form);
    bar->SetParent(form);
    auto* group = new TOmbrelGroup(form);
    group->SetParent(bar);
    std::vector<vcl::TComponent*> buttons;
    std::vector<vcl::TGuard<TOmbrelButton>> alive;
    for (int i = 0; i < ManyButtons; ++i) {
        auto* button = new CountedButton(form);
        button->SetParent(group);
        buttons.push_back(button);
        alive.emplace_back(button);
    }
    ASSERT_EQ(CountedButton::Live, ManyButtons);
    ASSERT_EQ(group->ButtonCount(), ManyButtons);
    form->Show();
    vcl::Application->ProcessMessages();

    delete form;

    EXPECT_EQ(CountedButton::Live, 0);
    EXPECT_EQ(std::count_if(alive.begin(), alive.end(), [](const auto& guard) { return bool(guard); }), 0);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    // Of every button once; the recorder hears of the bar and the group too.
    std::vector<vcl::TComponent*> toldOfButtons;
    for (vcl::TComponent* c : told)
        if (c != bar && c != group) toldOfButtons.push_back(c);
    std::sort(toldOfButtons.begin(), toldOfButtons.end());
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(toldOfButtons, buttons);
}

}  // namespace

namespace {

// A form with one bar of `groups` groups, the last one holding `buttons` buttons, all named
// so that the form can be stored.
vcl::TForm* NamedTree(int groups, int buttons) {
    ombrel::RegisterOmbrelClasses();
    auto* form = new vcl::TForm(nullptr);
    form->SetName("ScaleForm");
    auto* bar = new TOmbrel(form);
    bar->SetName("Bar");
    bar->SetParent(form);
    TOmbrelGroup* last = nullptr;
    for (int g = 0; g < groups; ++g) {
        last = new TOmbrelGroup(form);
        last->SetName("G" + std::to_string(g));
        last->SetParent(bar);
        last->SetCaption("Group " + std::to_string(g));
    }
    for (int b = 0; b < buttons; ++b) {
        auto* button = new TOmbrelButton(form);
        button->SetName("B" + std::to_string(b));
        button->SetParent(last);
        button->SetCaption("Button " + std::to_string(b));
    }
    bar->SetActive(last);
    return form;
}

}  // namespace

// Saving and loading keep every group and button, in order, at any of these sizes.
TEST(Scale, ManyGroupsAndManyButtonsSaveAndLoad) {
    for (const auto& [groups, buttons] : {std::pair{ManyGroups, 1}, std::pair{1, ManyButtons}}) {
        SCOPED_TRACE(std::to_string(groups) + " groups, " + std::to_string(buttons) + " buttons");
        std::unique_ptr<vcl::TForm> form(NamedTree(groups, buttons));
        const std::string text = vcl::WriteForm(*form);
        std::unique_ptr<vcl::TForm> copy(new vcl::TForm(nullptr));
        vcl::ReadForm(*copy, text, "scale.form");
        auto* bar = dynamic_cast<TOmbrel*>(copy->FindComponent("Bar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->GroupCount(), groups);
        EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(groups - 1));
        EXPECT_EQ(bar->GetGroup(groups - 1)->Name(), "G" + std::to_string(groups - 1));
        TOmbrelGroup* last = bar->GetGroup(groups - 1);
        ASSERT_EQ(last->ButtonCount(), buttons);
        EXPECT_EQ(last->GetButton(buttons - 1)->Name(), "B" + std::to_string(buttons - 1));
        EXPECT_EQ(vcl::WriteForm(*copy), text);
    }
}

// Random forms written, read into a fresh form and written again: the two texts are the same
// and so are the trees. Bars, groups, buttons, image lists, menus and controls without a
// parent, with values drawn over each property's range, its limits and negatives included.
// scripts/campaign runs many more seeds (OMBREL_RANDOM_SEEDS).

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <limits>
#include <random>

#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/widgets/Menus.h"
#include "streaming/FormFixture.h"
#include "support/Campaign.h"

using namespace streaming_test;
using namespace ombrel;
using namespace vcl;

namespace {

// Each seed drives one generator object that builds a whole form, which the test then takes
// through write, read and write. Image lists and menus are made first and remembered, since the
// bars and buttons made later draw their references from them. Every component is constructed with
// the form as its owner, whether or not it gets a parent. All draws share one random stream, so
// adding, removing or reordering a draw changes the rest of the form for a given seed.
const char* const Handlers[] = {"Clicked", "Opened", "h_3"};

class TRandomForm {
public:
    explicit TRandomForm(unsigned seed) : FRng(seed) {}

    FormPtr Make() {
        FormPtr form = NewForm();
        RegisterHandlers(*form);
        FForm = form.get();
        form->SetCaption(Text());
        form->SetColor(Colour());
        Common(*form);
        form->SetBounds(Between(-500, 500), Between(-500, 500), Between(0, 1200), Between(0, 900));
        for (int i = Between(0, 2); i > 0; --i) Images();
        for (int i = Between(0, 2); i > 0; --i) Menu();
        for (int i = Between(1, 3); i > 0; --i) Bar(Chance(5) ? nullptr : form.get());
        if (Chance(4)) Group(nullptr);
        if (Chance(4)) Button(nullptr);
        return form;
    }

    static void RegisterHandlers(TForm& form) {
        // The handlers do nothing: only their names reach the file. The reader rejects a name that
        // the form has not registered, so the copy needs this call before it is read.
        for (const char* name : Handlers) form.RegisterHandler(name, [](TComponent*) {});
    }

private:
    // Both ends are included and low must not exceed high, so whoever picks an index rules out an
    // empty list first.
    int64_t Between(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(FRng); }
    bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
    template <class T>
    T Pick(std::initializer_list<T> items) {
        // All items in the braces are evaluated, so a Text() among them uses up draws even when
        // another item is picked.
        return items.begin()[Between(0, static_cast<int64_t>(items.size()) - 1)];
    }

    // A limit, a small number near zero (negatives included) or anything in the range.
    int64_t Number(int64_t low, int64_t high) {
        switch (Between(0, 3)) {
            // Zero and -1 are offered whatever the range: Number(0, 0xFFFFFFFF) can return -1.
            case 0: return Pick({low, high, int64_t{0}, int64_t{-1}});
            // The window is clipped to the range: -100 to 100 for an int, 0 to 100 for a colour.
            case 1: return Between(std::max<int64_t>(low, -100), std::min<int64_t>(high, 100));
            default: return Between(low, high);
        }
    }
    int Int() { return static_cast<int>(Number(INT32_MIN, INT32_MAX)); }

    // Any bytes, quotes, control characters and UTF-8 included; often empty.
    std::string Text() {
        std::string text;
        // Bytes are drawn one by one, so sequences that are not valid UTF-8 occur too. The NUL is
        // appended as a char and counts in the string's length instead of ending it.
        for (int64_t n = Chance(3) ? 0 : Between(1, 40); n > 0; --n)
            text += Chance(3) ? Pick({'\'', '#', '+', '\n', '\0', '{'}) : static_cast<char>(Between(1, 255));
        return text;
    }

    std::string Name() {
        std::string name = "C" + std::to_string(++FNames);
        // About one name in twenty is filled up to exactly MaxNameLength characters, to exercise
        // the longest name.
        if (Chance(20)) name += std::string(MaxNameLength - name.size(), Pick({'_', 'x', '9'}));
        return name;
    }

    TColor Colour() {
        if (Chance(2)) return static_cast<TColor>(Pick(ColorNames()));
        return static_cast<TColor>(Number(0, 0xFFFFFFFF));
    }
    int Pick(const TEnumNames& names) { return names[static_cast<size_t>(Between(0, int64_t(names.size()) - 1))].second; }

    TNotifyEvent Handler() { return Chance(2) ? TNotifyEvent() : FForm->FindHandler(Pick({Handlers[0], Handlers[1], Handlers[2]})); }

    template <class T>
    T* Take(T* component) {
        component->SetName(Name());
        return component;
    }

    void Common(TComponent& c) {
        // The range is symmetric, so the lowest intptr_t, which has no positive counterpart, is
        // not drawn.
        constexpr int64_t widest = std::numeric_limits<intptr_t>::max();
        c.SetTag(static_cast<intptr_t>(Number(-widest, widest)));
        if (auto* control = dynamic_cast<TControl*>(&c)) {
            control->SetCursor(Chance(2) ? Pick(CursorNames()) : Int());
            control->SetHint(Text());
            control->SetHelpContext(Int());
        }
    }

    // Geometry stays within ranges whose arithmetic is exact; the other numbers span their type.
    void Bounds(TControl& c) { c.SetBounds(Between(-2000, 2000), Between(-2000, 2000), Between(-50, 2000), Between(-50, 2000)); }

    void Font(TControl& c) {
        c.Font()->SetColor(Colour());
        c.Font()->SetName(Pick({std::string(), std::string("DejaVu Sans"), Text()}));
        c.Font()->SetSize(static_cast<int>(Between(-200, 200)));
        // 15 is binary 1111: every combination of the four lowest style bits can occur, the empty
        // set included.
        c.Font()->SetStyle(TFontStyles::FromBits(static_cast<uint32_t>(Between(0, 15))));
    }

    void Images() {
        auto* list = Take(new TImageList(FForm));
        Common(*list);
        list->SetWidth(static_cast<int>(Between(1, 40)));
        list->SetHeight(static_cast<int>(Between(1, 40)));
        for (int64_t i = Between(0, 3); i > 0; --i) {
            QImage image(list->Width(), list->Height(), QImage::Format_ARGB32);
            // Alpha is drawn along with the colour. The ARGB32 format keeps colour channels
            // unmultiplied, so a low alpha does not round them before the strip is written.
            image.fill(QColor::fromRgba(static_cast<QRgb>(Between(0, 0xFFFFFFFF))));
            list->Add(image);
        }
        FImageLists.push_back(list);
    }

    void Menu() {
        auto* menu = Take(new TPopupMenu(FForm));
        Common(*menu);
        for (int64_t i = Between(0, 3); i > 0; --i) {
            auto* item = Take(new TMenuItem(FForm));
            Common(*item);
            item->SetCaption(Text());
            item->SetEnabled(Chance(2));
            item->OnClick = Handler();
            menu->Add(item);
        }
        FMenus.push_back(menu);
    }

    // The empty check comes first, as there is no index to draw from an empty list.
    TPopupMenu* SomeMenu() { return FMenus.empty() || Chance(2) ? nullptr : FMenus[size_t(Between(0, int64_t(FMenus.size()) - 1))]; }

    void Bar(TWinControl* parent) {
        auto* bar = Take(new TOmbrel(FForm));
        Common(*bar);
        Bounds(*bar);
        bar->SetAlign(static_cast<TAlign>(Pick(AlignNames())));
        bar->SetAnchors(TAnchors::FromBits(static_cast<uint32_t>(Between(0, 15))));
        if (Chance(3)) bar->SetConstraints({int(Between(0, 300)), int(Between(0, 300)), int(Between(0, 900)), int(Between(0, 900))});
        bar->SetColor(Colour());
        bar->SetEnabled(!Chance(4));
        bar->SetVisible(!Chance(4));
        if (Chance(2)) bar->SetShowHint(Chance(2));
        if (Chance(2)) Font(*bar);
        bar->SetPopupMenu(SomeMenu());
        if (!FImageLists.empty() && Chance(2)) bar->SetImages(FImageLists[size_t(Between(0, int64_t(FImageLists.size()) - 1))]);
        // Groups are added only after this, so with a null parent the bar and its groups form a
        // tree of their own that hangs on the form by ownership alone.
        bar->SetParent(parent);
        for (int64_t i = Between(0, 4); i > 0; --i) Group(bar);
        // The active group is chosen last because it must be one of the groups just made; a bar
        // without groups skips the draw.
        if (bar->GroupCount() > 0 && Chance(2)) bar->SetActive(bar->GetGroup(int(Between(0, bar->GroupCount() - 1))));
    }

    void Group(TOmbrel* bar) {
        auto* group = Take(new TOmbrelGroup(FForm));
        Common(*group);
        group->SetCaption(Text());
        group->SetEnabled(!Chance(4));
        if (Chance(2)) Font(*group);
        // This follows Font, so a group that was just given its own font may still be switched to
        // its parent's.
        if (Chance(3)) group->SetParentFont(true);
        if (Chance(3)) group->SetParentShowHint(false);
        group->SetParent(bar);
        for (int64_t i = Between(0, 4); i > 0; --i) Button(group);
    }

    // A button's ParentFont True is the one value that by design does not come back (a read
    // button has its own white font), so buttons keep fonts of their own here.
    void Button(TOmbrelGroup* group) {
        auto* button = Take(new TOmbrelButton(FForm));
        Common(*button);
        button->SetCaption(Text());
        // The index is any int and is not tied to the number of images in a list.
        button->SetImage(Int());
        if (Chance(2)) Font(*button);
        if (Chance(3)) button->SetParentShowHint(false);
        button->OnClick = Handler();
        button->SetPopupMenu(SomeMenu());
        button->SetParent(group);
    }

    std::mt19937_64 FRng;
    // Not owned: the FormPtr in Make holds the form and hands it to the caller. Make sets this
    // before the first component is constructed.
    TForm* FForm = nullptr;
    int FNames = 0;
    std::vector<TImageList*> FImageLists;
    std::vector<TPopupMenu*> FMenus;
};

std::vector<unsigned> Seeds() {
    std::vector<unsigned> seeds;
    for (unsigned s = 1; s <= 40; ++s) seeds.push_back(s);
    // Each seed becomes a test name and GoogleTest refuses duplicates, so these seeds must differ
    // from one another and from 1 to 40.
    for (unsigned s : testing_support::CampaignSeeds()) seeds.push_back(s);
    return seeds;
}

}  // namespace

class RandomRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomRoundTrip, WrittenFormReadsBackToTheSameTextAndTree) {
    FormPtr form = TRandomForm(GetParam()).Make();
    const std::string text = WriteForm(*form);
    FormPtr copy = NewForm();
    TRandomForm::RegisterHandlers(*copy);
    ASSERT_NO_THROW(ReadForm(*copy, text, "random.form")) << text;
    EXPECT_EQ(WriteForm(*copy), text);
    // Equal texts are not enough: a property that the writer left out would be missing from both.
    // The tree is described from the live components, so a value lost that way shows here.
    EXPECT_EQ(DescribeTree(*copy), DescribeTree(*form));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRoundTrip, ::testing::ValuesIn(Seeds()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

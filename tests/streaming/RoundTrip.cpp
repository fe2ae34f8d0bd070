// Forms written and read back: what comes back, in which order, through which setters.

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QTest>

#include "ombrel/control/OmbrelScroll.h"
#include "ombrel/platform/widgets/Application.h"
#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/widgets/Menus.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace ombrel;
using namespace vcl;

namespace {

// Counts the frames of group-switch animations run while it lives, and what was expanded
// in the first one.
struct FrameCounter {
    // Counts calls of the OnMessagesProcessed hook; zero after a read means that no animation ran.
    int Frames = 0;
    TOmbrelGroup* ExpandedAtFirstFrame = nullptr;
    // The bar is passed as the address of the caller's pointer, because a form being read has no
    // bar yet when the counter is set up. While that pointer is null, ExpandedAtFirstFrame stays
    // null and the frames are still counted. The hook is a single slot and the lambda keeps this
    // object's address, so two counters must not overlap and a counter must not be copied.
    explicit FrameCounter(TOmbrel** bar) {
        Application->OnMessagesProcessed = [this, bar] {
            if (Frames++ == 0 && *bar) ExpandedAtFirstFrame = (*bar)->ActiveGroup();
        };
    }
    // Without this the application would go on calling a lambda that refers to a destroyed object.
    ~FrameCounter() { Application->OnMessagesProcessed = nullptr; }
};

// Groups are named G0, G1 and so on, with the captions "Group 0", "Group 1". A negative active
// skips SetActive and leaves the choice to the bar, which is also the way to ask for a bar with no
// groups at all.
FormPtr BarWithGroups(int groups, int active) {
    FormPtr form = NewForm();
    auto* bar = AddBar(*form);
    for (int i = 0; i < groups; ++i) AddGroup(*form, bar, "G" + std::to_string(i), "Group " + std::to_string(i));
    if (active >= 0) bar->SetActive(bar->GetGroup(active));
    return form;
}

}  // namespace

TEST(RoundTrip, BarWithoutGroupsHasNoExpandedGroup) {
    FormPtr form = BarWithGroups(0, -1);
    // With no group there is nothing to refer to, so the property must be absent from the text and
    // not written as an empty reference.
    EXPECT_EQ(WriteForm(*form).find("ActiveGroup"), std::string::npos);
    FormPtr copy = RoundTrip(*form);
    auto* bar = Find<TOmbrel>(*copy, "Ombrel1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GroupCount(), 0);
    EXPECT_EQ(bar->ActiveGroup(), nullptr);
}

TEST(RoundTrip, StoredFirstGroupIsExpandedWithoutAnimation) {
    FormPtr form = BarWithGroups(4, 0);
    const std::string text = WriteForm(*form);
    FormPtr copy = NewForm();
    TOmbrel* bar = nullptr;
    // The counter has to be in place before ReadForm, since a frame would run during the read.
    FrameCounter frames(&bar);
    ReadForm(*copy, text);
    bar = Find<TOmbrel>(*copy, "Ombrel1");
    EXPECT_EQ(frames.Frames, 0);
    EXPECT_EQ(bar->ActiveGroup(), bar->GetGroup(0));
}

TEST(RoundTrip, StoredThirdGroupSlidesFromTheFirstWhileTheFormIsRead) {
    FormPtr form = BarWithGroups(4, 2);
    const std::string text = WriteForm(*form);
    FormPtr copy = NewForm();
    TOmbrel* bar = nullptr;
    int frames = 0;
    TOmbrelGroup* expandedDuringFrames = nullptr;
    // The lambda looks the bar up at each frame because the bar comes into being during the read.
    // What it records at the first frame is the group expanded before the slide is done.
    Application->OnMessagesProcessed = [&] {
        bar = Find<TOmbrel>(*copy, "Ombrel1");
        if (frames++ == 0) expandedDuringFrames = bar->ActiveGroup();
    };
    ReadForm(*copy, text);
    // The lambda refers to locals of this test, so it must be gone before they are.
    Application->OnMessagesProcessed = nullptr;
    bar = Find<TOmbrel>(*copy, "Ombrel1");
    EXPECT_GT(frames, 0);
    // The first group counts as expanded while the frames run, and the stored third one takes over
    // by the time ReadForm returns.
    EXPECT_EQ(expandedDuringFrames, Find<TOmbrelGroup>(*copy, "G0"));
    EXPECT_EQ(bar->ActiveGroup(), Find<TOmbrelGroup>(*copy, "G2"));
    // One of the four groups is expanded, so three others take 20 pixels each; the expanded one
    // gets the bar's height less those 60 and a further 4.
    EXPECT_EQ(bar->ActiveGroup()->Height(), bar->Height() - 3 * 20 - 4);
}

TEST(RoundTrip, NewBarWritesNeitherAlignNorColorUntilChanged) {
    FormPtr form = BarWithGroups(1, 0);
    auto* bar = Find<TOmbrel>(*form, "Ombrel1");
    std::string text = WriteForm(*form);
    EXPECT_EQ(text.find("Align ="), std::string::npos);
    // The four spaces matter: they keep out the form's own Color, which is indented by two, and
    // Font.Color, which has a dot before the word.
    EXPECT_EQ(text.find("    Color ="), std::string::npos);
    bar->SetColor(clBtnFace);
    bar->SetAlign(alRight);
    text = WriteForm(*form);
    EXPECT_NE(text.find("    Color = clBtnFace\n"), std::string::npos);
    EXPECT_NE(text.find("    Align = alRight\n"), std::string::npos);
    FormPtr copy = RoundTrip(*form);
    EXPECT_EQ(Find<TOmbrel>(*copy, "Ombrel1")->Color(), clBtnFace);
    EXPECT_EQ(Find<TOmbrel>(*copy, "Ombrel1")->Align(), alRight);
}

TEST(RoundTrip, ButtonWithParentFontSetReadsBackWithItsOwnWhiteFont) {
    FormPtr form = BarWithGroups(1, 0);
    auto* button = AddButton(*form, Find<TOmbrelGroup>(*form, "G0"), "B1", "One");
    button->SetParentFont(true);
    // Confirms that taking the parent's font really changed the colour; if it were still white,
    // the last check would prove nothing.
    ASSERT_NE(button->Font()->Color(), clWhite);
    FormPtr copy = RoundTrip(*form);
    auto* read = Find<TOmbrelButton>(*copy, "B1");
    // The font of a button with ParentFont set is not written, so the copy keeps the white font
    // its constructor gave it, and with it a False ParentFont.
    EXPECT_FALSE(read->ParentFont());
    EXPECT_EQ(read->Font()->Color(), clWhite);
}

TEST(RoundTrip, ScrolledGroupReadsBackShowingItsFirstButton) {
    FormPtr form = BarWithGroups(1, 0);
    auto* group = Find<TOmbrelGroup>(*form, "G0");
    for (int i = 0; i < 5; ++i) AddButton(*form, group, "B" + std::to_string(i), "Button " + std::to_string(i));
    group->ScrollDown();
    group->ScrollDown();
    // Each ScrollDown moves the list by one button, so two calls leave B2 as the topmost one.
    ASSERT_EQ(group->TopIndex(), 2);
    FormPtr copy = RoundTrip(*form);
    auto* read = Find<TOmbrelGroup>(*copy, "G0");
    // The scroll position is not carried over: the copy starts at its first button.
    EXPECT_EQ(read->TopIndex(), 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->GetButton(i), Find<TOmbrelButton>(*copy, "B" + std::to_string(i)));
        // Unscrolled, the first button lies at 25 and each next one 60 lower, so the third is at
        // 25 + 120 = 145.
        EXPECT_EQ(read->GetButton(i)->Top(), 25 + 60 * i);
        EXPECT_TRUE(read->GetButton(i)->Visible());
    }
}

TEST(RoundTrip, NoArrowsAreStoredAndEveryGroupHasItsTwoArrows) {
    FormPtr form = BarWithGroups(3, 1);
    AddButton(*form, Find<TOmbrelGroup>(*form, "G1"), "B1");
    // The arrows are controls of the group but no part of the stored form; the copy gets its own
    // pair.
    EXPECT_EQ(WriteForm(*form).find("TOmbrelScroll"), std::string::npos);
    FormPtr copy = RoundTrip(*form);
    for (const char* name : {"G0", "G1", "G2"}) {
        auto* group = Find<TOmbrelGroup>(*copy, name);
        int arrows = 0;
        for (int i = 0; i < group->ControlCount(); ++i)
            if (dynamic_cast<TOmbrelScroll*>(group->Controls(i))) ++arrows;
        // More than two would mean that arrows were read from the text on top of those the group
        // makes, fewer that they were lost on the way.
        EXPECT_EQ(arrows, 2) << name;
    }
}

TEST(RoundTrip, GroupsAndButtonsKeepTheirOrder) {
    FormPtr form = NewForm();
    auto* bar = AddBar(*form);
    // These names are in neither rising nor falling order, so a writer or reader that sorted them
    // would be caught; the button letters are chosen likewise.
    const std::vector<std::string> groups = {"Zeta", "Alpha", "Mid"};
    for (const auto& g : groups) {
        auto* group = AddGroup(*form, bar, g, g);
        // The group's name is put in front, as in ZetaQ, so that each button's name is unique in
        // the form.
        for (const char* b : {"Q", "A", "M"}) AddButton(*form, group, g + b, b);
    }
    FormPtr copy = RoundTrip(*form);
    auto* read = Find<TOmbrel>(*copy, "Ombrel1");
    ASSERT_EQ(read->GroupCount(), 3);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(read->GetGroup(g)->Name(), groups[g]);
        EXPECT_EQ(read->GetGroup(g)->GetButton(0)->Name(), groups[g] + "Q");
        EXPECT_EQ(read->GetGroup(g)->GetButton(2)->Name(), groups[g] + "M");
    }
}

TEST(RoundTrip, ButtonMovedToAnotherSlotStaysThere) {
    FormPtr form = BarWithGroups(1, 0);
    auto* group = Find<TOmbrelGroup>(*form, "G0");
    for (const char* b : {"B0", "B1", "B2"}) AddButton(*form, group, b, b);
    Find<TOmbrelButton>(*form, "B2")->SetTop(0);  // dragged above the first button
    // Confirms that SetTop changed the order of the buttons in the group and not just a
    // coordinate, since it is the order that has to survive.
    ASSERT_EQ(group->GetButton(0)->Name(), "B2");
    FormPtr copy = RoundTrip(*form);
    auto* read = Find<TOmbrelGroup>(*copy, "G0");
    EXPECT_EQ(read->GetButton(0)->Name(), "B2");
    EXPECT_EQ(read->GetButton(1)->Name(), "B0");
    EXPECT_EQ(read->GetButton(2)->Name(), "B1");
}

TEST(RoundTrip, NewButtonAndGroupWriteWhatTheirConstructorsLeave) {
    FormPtr form = BarWithGroups(0, -1);
    auto* bar = Find<TOmbrel>(*form, "Ombrel1");
    AddGroup(*form, bar, "Plain");
    AddGroup(*form, bar, "Captioned", "Only a caption");
    AddButton(*form, AddGroup(*form, bar, "Holder"), "Fresh");
    const std::string text = WriteForm(*form);
    // Cuts from the component's first line to the next "end", so it suits components without
    // children: for one with children it would stop at the end of the first inner block. A name
    // that is not in the text makes substr throw std::out_of_range.
    auto block = [&](const std::string& name) {
        const size_t start = text.find("object " + name + ":");
        return text.substr(start, text.find("end\n", start) - start);
    };
    const std::string fresh = block("Fresh");
    // Nobody set these on the button; they are written because its constructor leaves values that
    // have to be stored.
    EXPECT_NE(fresh.find("ImageIndex = 0\n"), std::string::npos);
    EXPECT_NE(fresh.find("ParentFont = False\n"), std::string::npos);
    EXPECT_NE(fresh.find("Font.Color = clWhite\n"), std::string::npos);
    EXPECT_EQ(fresh.find("Caption"), std::string::npos);
    const std::string plainText = block("Plain");
    // "Font" is a plain substring here, so it rules out each line beginning with "Font." as well
    // as ParentFont.
    for (const char* absent : {"Caption", "Font", "ParentFont", "Enabled", "ParentShowHint", "Name ="})
        EXPECT_EQ(plainText.find(absent), std::string::npos) << absent;
    const std::string captioned = block("Captioned");
    EXPECT_NE(captioned.find("Caption = 'Only a caption'\n"), std::string::npos);
    // Setting a caption must not drag the font into the text.
    EXPECT_EQ(captioned.find("Font"), std::string::npos);
}

TEST(RoundTrip, ImagesHandlersHintsAndMenusComeBack) {
    FormPtr form = BarWithGroups(1, 0);
    // Both forms' handlers add to the same counters, but clicks are made on the copy alone, so
    // each must end at 1.
    int clicks = 0, opened = 0;
    form->RegisterHandler("Clicked", [&](TComponent*) { ++clicks; });
    form->RegisterHandler("Opened", [&](TComponent*) { ++opened; });
    auto* images = new TImageList(form.get());
    images->SetName("Icons");
    // Three plain colours tell the images apart: index 2 must still be blue, which shows that the
    // order survived as well as the pixels.
    for (Qt::GlobalColor c : {Qt::red, Qt::green, Qt::blue}) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(c);
        images->Add(image);
    }
    auto* menu = new TPopupMenu(form.get());
    menu->SetName("Menu");
    auto* item = new TMenuItem(form.get());
    item->SetName("OpenItem");
    item->SetCaption("Open");
    // FindHandler looks up by name, so the handler has to be registered on the form before this
    // line.
    item->OnClick = form->FindHandler("Opened");
    menu->Add(item);
    auto* bar = Find<TOmbrel>(*form, "Ombrel1");
    bar->SetImages(images);
    auto* button = AddButton(*form, Find<TOmbrelGroup>(*form, "G0"), "B1", "One");
    button->OnClick = form->FindHandler("Clicked");
    button->SetHint("Tip");
    button->SetPopupMenu(menu);

    FormPtr copy = NewForm();
    // The text refers to handlers by name, so the copy needs its own under the same names before
    // it is read.
    copy->RegisterHandler("Clicked", [&](TComponent*) { ++clicks; });
    copy->RegisterHandler("Opened", [&](TComponent*) { ++opened; });
    ReadForm(*copy, WriteForm(*form));
    auto* readBar = Find<TOmbrel>(*copy, "Ombrel1");
    auto* readImages = Find<TImageList>(*copy, "Icons");
    ASSERT_NE(readImages, nullptr);
    // The reference must lead to the copy's own image list, not to the one in the form that was
    // written.
    EXPECT_EQ(readBar->Images(), readImages);
    ASSERT_EQ(readImages->Count(), 3);
    EXPECT_EQ(readImages->Image(2).pixelColor(5, 5), QColor(Qt::blue));
    auto* readButton = Find<TOmbrelButton>(*copy, "B1");
    EXPECT_EQ(readButton->Hint(), "Tip");
    EXPECT_EQ(readButton->PopupMenu(), Find<TPopupMenu>(*copy, "Menu"));
    // Calling the event directly shows that it was bound to the registered handler, which a
    // comparison of names would not.
    readButton->OnClick(readButton);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(readButton->PopupMenu()->Count(), 1);
    readButton->PopupMenu()->Items(0)->Click();
    EXPECT_EQ(opened, 1);
}

// Missing and Nowhere match no component. The read still succeeds: Images stays null, and the bar
// keeps its first group expanded as if no ActiveGroup had been given.
TEST(RoundTrip, UnresolvedReferencesStayUnresolved) {
    FormPtr form = NewForm();
    ReadForm(*form,
             "object Form1: TForm\n"
             "  object Ombrel1: TOmbrel\n"
             "    Images = Missing\n"
             "    ActiveGroup = Nowhere\n"
             "    object G0: TOmbrelGroup\n"
             "    end\n"
             "    object G1: TOmbrelGroup\n"
             "    end\n"
             "  end\n"
             "end\n");
    auto* bar = Find<TOmbrel>(*form, "Ombrel1");
    EXPECT_EQ(bar->Images(), nullptr);
    EXPECT_EQ(bar->ActiveGroup(), Find<TOmbrelGroup>(*form, "G0"));
}

// The image list is in the form but not in the text, so the reference has to be looked up among
// the components that were there before the read.
TEST(RoundTrip, ReferenceToAComponentTheFormAlreadyHas) {
    FormPtr form = NewForm();
    auto* images = new TImageList(form.get());
    images->SetName("AppIcons");
    ReadForm(*form, "object Form1: TForm\n  object Ombrel1: TOmbrel\n    Images = AppIcons\n  end\nend\n");
    EXPECT_EQ(Find<TOmbrel>(*form, "Ombrel1")->Images(), images);
}

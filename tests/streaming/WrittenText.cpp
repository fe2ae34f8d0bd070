// The whole text of a small form, against a file that pins every rule of what is written.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/widgets/Menus.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace vcl;

namespace {

// Binary mode keeps the line ends as they are in the file, which matters because the text is
// compared byte for byte. A file that cannot be opened gives an empty string, so it shows up as a
// mismatch and not as an error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The expected file pins this form line by line, so any change to the names, values or order of
// creation here needs a matching change in that file.
FormPtr SampleForm() {
    FormPtr form = NewForm();
    form->SetCaption("Ombrel sample");
    // Empty handlers are enough, since the text holds their names; they must be registered before
    // FindHandler is called for them below.
    form->RegisterHandler("OpenClick", [](TComponent*) {});
    form->RegisterHandler("InboxClick", [](TComponent*) {});

    auto* menu = new TPopupMenu(form.get());
    menu->SetName("PopupMenu1");
    auto* item = new TMenuItem(form.get());
    item->SetName("Item1");
    item->SetCaption("Open");
    item->OnClick = form->FindHandler("OpenClick");
    menu->Add(item);

    auto* images = new TImageList(form.get());
    images->SetName("ImageList1");
    images->SetWidth(32);
    images->SetHeight(32);

    auto* bar = AddBar(*form);
    bar->SetColor(clTeal);
    bar->SetImages(images);
    bar->SetShowHint(true);
    auto* mail = AddGroup(*form, bar, "Mail", "Mail");
    auto* inbox = AddButton(*form, mail, "Inbox", "Inbox");
    inbox->SetImage(1);
    inbox->SetHint("Read mail");
    inbox->OnClick = form->FindHandler("InboxClick");
    inbox->SetPopupMenu(menu);
    // The one button that follows its parent's font, so its font is left out of the text; the
    // second test depends on this.
    AddButton(*form, mail, "Sent", "Sent")->SetParentFont(true);
    auto* calendar = AddGroup(*form, bar, "Calendar", "Calendar");
    calendar->Font()->SetStyle({fsBold});
    AddGroup(*form, bar, "Notes");
    // The second of three groups, so the stored ActiveGroup differs from the first group that a
    // bar expands by itself.
    bar->SetActive(calendar);
    return form;
}

}  // namespace

TEST(WrittenText, SmallFormMatchesTheExpectedFileWhole) {
    FormPtr form = SampleForm();
    // The path is joined from adjacent string literals, so OMBREL_TEST_DATA has to be defined as a
    // quoted string.
    EXPECT_EQ(WriteForm(*form), ReadFile(OMBREL_TEST_DATA "/expected/small.form"));
}

TEST(WrittenText, ReadingTheExpectedFileWritesItAgain) {
    const std::string text = ReadFile(OMBREL_TEST_DATA "/expected/small.form");
    FormPtr form = NewForm();
    form->RegisterHandler("OpenClick", [](TComponent*) {});
    form->RegisterHandler("InboxClick", [](TComponent*) {});
    ReadForm(*form, text, "small.form");
    // Everything comes back as written, except that the button whose ParentFont was True
    // gets the constructor's own white font, which is then written.
    std::string expected = text;
    // These two lines belong to the button Sent, and the new lines must follow directly after
    // them.
    const std::string sent = "        Caption = 'Sent'\n        ImageIndex = 0\n";
    // Stops the test if the file has changed: npos plus the length would wrap round to a small
    // offset, and the text would be inserted near the start.
    ASSERT_NE(expected.find(sent), std::string::npos);
    expected.insert(expected.find(sent) + sent.size(),
                    "        Font.Color = clWhite\n        Font.Name = 'DejaVu Sans'\n        Font.Size = 8\n"
                    "        Font.Style = []\n        ParentFont = False\n");
    EXPECT_EQ(WriteForm(*form), expected);
}

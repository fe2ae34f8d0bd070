// Every value a setter takes is written in a form the reader takes back unchanged, or is
// refused with a clear error: limits, negative numbers, numbers without a name, empty texts,
// controls without a parent.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>

#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/widgets/Menus.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace ombrel;
using namespace vcl;

namespace {

// A form with a bar, a group and a button named Bar, Group and Button.
FormPtr SmallForm() {
    FormPtr form = NewForm();
    auto* bar = AddBar(*form, "Bar");
    // AddGroup's result is the parent of the button, so the captions are "Mail" for the group and
    // "Inbox" for the button.
    AddButton(*form, AddGroup(*form, bar, "Group", "Mail"), "Button", "Inbox");
    return form;
}

// Change is applied to a fresh SmallForm, Written is looked for in its text, and Holds is asked
// twice: of the changed form and of the copy read back.
struct ValueCase {
    const char* Name;
    std::function<void(TForm&)> Change;
    std::string Written;  // a line the file must hold
    // It is given the form and finds the component there anew, because a pointer kept by Change
    // would belong to the first form and not to the copy.
    std::function<bool(TForm&)> Holds;
};
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.Name; }

// These helpers look up by the names SmallForm gave, so they no longer find a component that was
// renamed; the LongestName case therefore uses FindComponent with the new name.
TOmbrelButton* ButtonOf(TForm& f) { return Find<TOmbrelButton>(f, "Button"); }
TOmbrelGroup* GroupOf(TForm& f) { return Find<TOmbrelGroup>(f, "Group"); }
TOmbrel* BarOf(TForm& f) { return Find<TOmbrel>(f, "Bar"); }

// The lowest 64-bit number has no decimal form the reader takes back; the writer refuses it.
constexpr intptr_t TagLimitLow = std::numeric_limits<intptr_t>::min() + 1;
// With a 64-bit intptr_t this is 9223372036854775807, and TagLimitLow is the same number with a
// minus sign.
constexpr intptr_t TagLimitHigh = std::numeric_limits<intptr_t>::max();

// Cursors and colours with a name are written by name and others as plain decimals: 0x00123456
// becomes 1193046. For integers the whole 32-bit range must pass, down to INT32_MIN, although the
// lowest 64-bit number is refused. A control without a parent is marked by HasParent = False, so
// that the reader does not put it into the component that encloses it in the text.
const ValueCase ValueCases[] = {
    {"NegativeImageIndex", [](TForm& f) { ButtonOf(f)->SetImage(-1); }, "ImageIndex = -1",
     [](TForm& f) { return ButtonOf(f)->ImageIndex() == -1; }},
    {"LowestImageIndex", [](TForm& f) { ButtonOf(f)->SetImage(INT32_MIN); }, "ImageIndex = -2147483648",
     [](TForm& f) { return ButtonOf(f)->ImageIndex() == INT32_MIN; }},
    {"NegativeTag", [](TForm& f) { ButtonOf(f)->SetTag(-7); }, "Tag = -7",
     [](TForm& f) { return ButtonOf(f)->Tag() == -7; }},
    {"TagBeyond32Bits", [](TForm& f) { f.SetTag(intptr_t{1} << 40); }, "Tag = 1099511627776",
     [](TForm& f) { return f.Tag() == intptr_t{1} << 40; }},
    {"LowestTag", [](TForm& f) { GroupOf(f)->SetTag(TagLimitLow); }, "Tag = " + std::to_string(TagLimitLow),
     [](TForm& f) { return GroupOf(f)->Tag() == TagLimitLow; }},
    {"HighestTag", [](TForm& f) { BarOf(f)->SetTag(TagLimitHigh); }, "Tag = " + std::to_string(TagLimitHigh),
     [](TForm& f) { return BarOf(f)->Tag() == TagLimitHigh; }},
    {"HighestHelpContext", [](TForm& f) { BarOf(f)->SetHelpContext(INT32_MAX); }, "HelpContext = 2147483647",
     [](TForm& f) { return BarOf(f)->HelpContext() == INT32_MAX; }},
    {"NumericCursor", [](TForm& f) { ButtonOf(f)->SetCursor(1); }, "Cursor = 1",
     [](TForm& f) { return ButtonOf(f)->Cursor() == 1; }},
    {"NegativeCursorWithoutName", [](TForm& f) { GroupOf(f)->SetCursor(-5); }, "Cursor = -5",
     [](TForm& f) { return GroupOf(f)->Cursor() == -5; }},
    {"NamedCursor", [](TForm& f) { BarOf(f)->SetCursor(crHandPoint); }, "Cursor = crHandPoint",
     [](TForm& f) { return BarOf(f)->Cursor() == crHandPoint; }},
    {"ColourWithAllBits", [](TForm& f) { BarOf(f)->SetColor(0xFFFFFFFFu); }, "Color = 4294967295",
     [](TForm& f) { return BarOf(f)->Color() == 0xFFFFFFFFu; }},
    {"ColourWithoutName", [](TForm& f) { f.SetColor(0x00123456u); }, "Color = 1193046",
     [](TForm& f) { return f.Color() == 0x00123456u; }},
    {"EmptyFontName", [](TForm& f) { ButtonOf(f)->Font()->SetName(""); }, "Font.Name = ''",
     [](TForm& f) { return ButtonOf(f)->Font()->Name().empty(); }},
    {"NegativeFontSize", [](TForm& f) { ButtonOf(f)->Font()->SetSize(-12); }, "Font.Size = -12",
     [](TForm& f) { return ButtonOf(f)->Font()->Size() == -12; }},
    {"EveryByteInACaption",
     [](TForm& f) {
         std::string text;
         // Starts at 1, so the caption has 255 bytes and byte c stands at index c - 1; index 38 is
         // therefore byte 39, the apostrophe, which also delimits strings in the file. The bytes
         // above 127 go in one by one and do not form valid UTF-8.
         for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
         ButtonOf(f)->SetCaption(text);
     },
     "Caption = #1#2#3",
     [](TForm& f) { return ButtonOf(f)->Caption().size() == 255 && ButtonOf(f)->Caption()[38] == '\''; }},
    {"LongestName", [](TForm& f) { ButtonOf(f)->SetName(std::string(MaxNameLength, 'b')); },
     "object " + std::string(MaxNameLength, 'b') + ": TOmbrelButton",
     [](TForm& f) { return f.FindComponent(std::string(MaxNameLength, 'b')) != nullptr; }},
    {"ButtonWithoutParent", [](TForm& f) { ButtonOf(f)->SetParent(nullptr); }, "HasParent = False",
     [](TForm& f) { return ButtonOf(f)->Parent() == nullptr && GroupOf(f)->ButtonCount() == 0; }},
    {"GroupWithoutParentKeepsItsButton", [](TForm& f) { GroupOf(f)->SetParent(nullptr); }, "HasParent = False",
     [](TForm& f) {
         // Taking the group out of the bar must not take the button out of the group: the bar
         // loses its group, while the button's parent is still the group.
         return GroupOf(f)->Parent() == nullptr && BarOf(f)->GroupCount() == 0 && ButtonOf(f)->Parent() == GroupOf(f);
     }},
};

}  // namespace

class WrittenValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(WrittenValues, ReadBackUnchanged) {
    const ValueCase& c = GetParam();
    FormPtr form = SmallForm();
    c.Change(*form);
    // Makes sure the setter took the value; if it had quietly altered or ignored it, the rest
    // would test some other value.
    ASSERT_TRUE(c.Holds(*form));
    const std::string text = WriteForm(*form);
    // Pins the spelling in the file, which the later checks cannot do: a writer and reader that
    // agreed on another spelling would pass them.
    EXPECT_NE(text.find(c.Written), std::string::npos) << text;
    FormPtr copy = NewForm();
    ASSERT_NO_THROW(ReadForm(*copy, text, "values.form")) << text;
    EXPECT_TRUE(c.Holds(*copy)) << text;
    // Holds looks at one value; writing the copy again and comparing the trees catches side
    // effects on all that is written or described.
    EXPECT_EQ(WriteForm(*copy), text);
    EXPECT_EQ(DescribeTree(*copy), DescribeTree(*form));
}

INSTANTIATE_TEST_SUITE_P(Limits, WrittenValues, ::testing::ValuesIn(ValueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RefusedValues, NameLongerThanANameMayBeIsRefusedBySetName) {
    FormPtr form = SmallForm();
    TOmbrelButton* button = ButtonOf(*form);
    try {
        button->SetName(std::string(MaxNameLength + 1, 'b'));
        FAIL() << "a name of 256 characters was taken";
    } catch (const EComponentError& error) {
        EXPECT_STREQ(error.what(), "a component name may have at most 255 characters; this one has 256");
    }
    // A refused name leaves the old one in place.
    EXPECT_EQ(button->Name(), "Button");
    EXPECT_THROW(button->SetName("Two words"), EComponentError);
    EXPECT_THROW(button->SetName("N\xC3\xA4me"), EComponentError);  // ASCII only
}

TEST(RefusedValues, WriterRefusesWhatNoFileCouldHoldInsteadOfWritingAnUnreadableFile) {
    FormPtr form = SmallForm();
    // The setter accepts a caption one character over the limit; it is the writer that has to
    // refuse it.
    ButtonOf(*form)->SetCaption(std::string(TFormLimits::MaxString + 1, 'x'));
    try {
        WriteForm(*form);
        FAIL() << "an unreadable caption was written";
    } catch (const EComponentError& error) {
        // The message must name both the property and the component, so that the user can find the
        // value that stands in the way.
        EXPECT_NE(std::string(error.what()).find("cannot store Caption of Button"), std::string::npos) << error.what();
    }
    // One character less is accepted, and the same form can be written after the refusal, so the
    // failed attempt left nothing behind that blocks the next.
    ButtonOf(*form)->SetCaption(std::string(TFormLimits::MaxString, 'x'));
    FormPtr copy = NewForm();
    ReadForm(*copy, WriteForm(*form));
    EXPECT_EQ(ButtonOf(*copy)->Caption().size(), TFormLimits::MaxString);
}

TEST(RefusedValues, LowestSixtyFourBitTagIsNotWritten) {
    FormPtr form = SmallForm();
    // This is -9223372036854775808. Its digits without the sign are one more than the highest
    // 64-bit number, so it cannot be read as a positive number and then negated.
    ButtonOf(*form)->SetTag(std::numeric_limits<intptr_t>::min());
    EXPECT_THROW(WriteForm(*form), EComponentError);
}

TEST(RefusedValues, HandlerWhoseNameIsNoIdentifierIsNotWritten) {
    FormPtr form = SmallForm();
    // Registering and finding a handler works with any such name; the space matters once the name
    // would have to stand in the file as an identifier.
    form->RegisterHandler("on click", [](TComponent*) {});
    ButtonOf(*form)->OnClick = form->FindHandler("on click");
    EXPECT_THROW(WriteForm(*form), EComponentError);
}

// The codecs refuse, for the plugin and any other caller, numbers that have no written form.
TEST(RefusedValues, CodecsRefuseNumbersWithoutAWrittenForm) {
    const TPropInfo* align = OmbrelClass()->FindProperty("Align");
    const TPropInfo* anchors = OmbrelClass()->FindProperty("Anchors");
    const TPropInfo* enabled = OmbrelClass()->FindProperty("Enabled");
    const TPropInfo* left = OmbrelClass()->FindProperty("Left");
    // The codec has no name for an alignment of 6, and throwing is better than writing a number in
    // place of a name.
    EXPECT_THROW(align->Number->Encode(6), EPropertyValue);
    // The four anchors use bits 0 to 3, so 1 << 4 is the first bit without a name.
    EXPECT_THROW(anchors->Number->Encode(1 << 4), EPropertyValue);
    EXPECT_THROW(enabled->Number->Encode(2), EPropertyValue);
    // 2147483648 is one above the highest 32-bit number. The shift is done in 64 bits because 1 <<
    // 31 in an int would not give this positive value.
    EXPECT_THROW(left->Number->Encode(int64_t{1} << 31), EPropertyValue);
    EXPECT_EQ(align->Number->Encode(int(alClient)), TValue::Identifier("alClient"));
    // All four anchors at once go through both directions and must come out as the same 15.
    EXPECT_EQ(anchors->Number->Decode(anchors->Number->Encode(0xF), "Anchors"), 0xF);
}

// Read from hand-written text, not only from what the writer wrote: the minus sign matters.
TEST(NegativeNumbers, AreReadWithTheirSign) {
    // The negative numbers sit at two depths, on the root and on a button, and the second Tag is
    // the lowest that can be read.
    FormPtr form = NewForm();
    ReadForm(*form,
             "object Form1: TForm\n"
             "  Tag = -3\n"
             "  object Ombrel1: TOmbrel\n"
             "    object G0: TOmbrelGroup\n"
             "      object B0: TOmbrelButton\n"
             "        ImageIndex = -1\n"
             "        Tag = -9223372036854775807\n"
             "        Cursor = -21\n"
             "      end\n"
             "    end\n"
             "  end\n"
             "end\n");
    EXPECT_EQ(form->Tag(), -3);
    auto* button = Find<TOmbrelButton>(*form, "B0");
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_EQ(button->Tag(), -std::numeric_limits<intptr_t>::max());
    // The file gives the plain number -21, which is the value behind crHandPoint, so a cursor may
    // be written either way and reads the same.
    EXPECT_EQ(button->Cursor(), crHandPoint);
}

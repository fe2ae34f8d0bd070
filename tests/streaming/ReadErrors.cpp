// Bad form files: each is reported with its line and column and what was expected, and the
// form is left as it was before the read.

#include <gtest/gtest.h>

#include <ostream>

#include "ombrel/platform/graphics/ImageList.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace vcl;

namespace {

// A table pairs each faulty text with the exact message and position expected, and one
// parameterized test reads every row into a form that already holds a caption and a component.
// After the error it compares the form with what it noted before the read. Most rows that concern
// names, classes and values are made by altering one valid text, so their positions can be counted
// from it. Two separate tests cover a clash with a component already on the form and a file that
// cannot be opened.
struct BadInput {
    const char* Name;
    std::string Text;
    int Line, Column;
    const char* Message;  // the message without the position
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput; without it a failure would print the struct's raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.Name; }

std::string Nested(int depth) {
    std::string text = "object Form1: TForm\n";
    for (int i = 0; i < depth; ++i) text += "object G" + std::to_string(i) + ": TOmbrel\n";
    for (int i = 0; i <= depth; ++i) text += "end\n";
    return text;
}

const std::string Valid = "object Form1: TForm\n"
                          "  object Ombrel1: TOmbrel\n"
                          "    object G0: TOmbrelGroup\n"
                          "      Caption = 'Mail'\n"
                          "    end\n"
                          "  end\n"
                          "end\n";

// The valid form with one line replaced.
std::string With(const std::string& from, const std::string& to) {
    std::string text = Valid;
    text.replace(text.find(from), from.size(), to);
    return text;
}

const BadInput BadInputs[] = {
    {"MissingColon", "object Form1 TForm\nend\n", 1, 14, "expected ':' after the component name, found 'TForm'"},
    {"NotAnObject", "thing Form1: TForm\nend\n", 1, 1, "expected 'object', found 'thing'"},
    {"Truncated", "object Form1: TForm\n  Caption = 'x'\n", 3, 1,
     "expected 'end' of object Form1, found the end of the file"},
    {"TrailingText", "object Form1: TForm\nend\nmore\n", 3, 1,
     "expected the end of the file after the last 'end', found 'more'"},
    {"UnclosedString", "object Form1: TForm\n  Caption = 'open\nend\n", 2, 18, "the string is not closed on its line"},
    {"MissingValue", "object Form1: TForm\n  Caption =\n", 3, 1,
     "expected a value (a number, a 'string', a name, a [set] or {data}), found the end of the file"},
    {"HugeNumber", "object Form1: TForm\n  Tag = 99999999999999999999999\nend\n", 2, 9, "the number is too large"},
    {"NumberOutOfRange", "object Form1: TForm\n  Left = 4294967296\nend\n", 2, 10,
     "the number 4294967296 is out of range for Left"},
    {"NumberBelowRange", "object Form1: TForm\n  Left = -2147483649\nend\n", 2, 10,
     "the number -2147483649 is out of range for Left"},
    {"UnknownRootClass", "object Form1: TWindow\nend\n", 1, 15, "unknown class TWindow"},
    {"WrongRootClass", "object Form1: TImageList\nend\n", 1, 15,
     "the file holds a TImageList, but it is read into a TForm"},
    {"UnknownClass", With("TOmbrelGroup", "TOmbrelPanel"), 3, 16, "unknown class TOmbrelPanel"},
    {"UnknownProperty", With("Caption = 'Mail'", "Title = 'Mail'"), 4, 7, "unknown property Title of TOmbrelGroup"},
    {"NameIsNoProperty", With("Caption = 'Mail'", "Name = 'Mail'"), 4, 7, "unknown property Name of TOmbrelGroup"},
    {"WrongType", With("Caption = 'Mail'", "Caption = 12"), 4, 17, "expected a string for Caption, found 12"},
    {"BadBoolean", With("Caption = 'Mail'", "ParentFont = Maybe"), 4, 20,
     "expected True or False for ParentFont, found 'Maybe'"},
    {"BadEnumeration", With("    object G0", "    Align = alMiddle\n    object G0"), 3, 13,
     "expected one of alNone, alTop, alBottom, alLeft, alRight, alClient for Align, found 'alMiddle'"},
    {"BadSetElement", With("    object G0", "    Anchors = [akLeft, akFront]\n    object G0"), 3, 15,
     "unknown element akFront in Anchors; expected akLeft, akTop, akRight, akBottom"},
    {"BadColour", With("    object G0", "    Color = clPlaid\n    object G0"), 3, 13,
     "expected a colour name such as clRed, or a number for Color, found 'clPlaid'"},
    {"DuplicateName", With("    end\n  end", "    end\n    object G0: TOmbrelGroup\n    end\n  end"), 6, 12,
     "duplicate name G0: the form already has a component of that name"},
    {"UnknownHandler",
     "object Form1: TForm\n  object Ombrel1: TOmbrel\n    object G0: TOmbrelGroup\n      object B0: TOmbrelButton\n"
     "        OnClick = Nobody\n      end\n    end\n  end\nend\n",
     5, 19, "no handler named Nobody is registered on the form"},
    {"ReferenceOfTheWrongClass",
     "object Form1: TForm\n  object Icons: TImageList\n  end\n  object Ombrel1: TOmbrel\n    ActiveGroup = Icons\n  end\nend\n",
     5, 19, "Icons is a TImageList, but ActiveGroup takes a TOmbrelGroup"},
    {"ComponentInTheWrongContainer", With("      Caption = 'Mail'\n", "      object Icons: TImageList\n      end\n"), 4, 21,
     "a TImageList cannot be stored inside a TOmbrelGroup"},
    {"NestedForm", With("TOmbrelGroup", "TForm"), 3, 16, "a TForm can only be the outermost object"},
    {"TooDeep", Nested(65), 65, 1, "objects are nested more than 64 deep"},
    {"OddBinary", "object Form1: TForm\n  object I: TImageList\n    Bitmap = {ABC}\n  end\nend\n", 3, 18,
     "the data has an odd number of hexadecimal digits"},
    // Found only while building: everything built so far must go again.
    {"BitmapThatIsNoPicture",
     "object Form1: TForm\n  Caption = 'Changed'\n  object Ombrel1: TOmbrel\n    object G0: TOmbrelGroup\n    end\n  end\n"
     "  object I: TImageList\n    Bitmap = {00112233}\n  end\nend\n",
     8, 14, "the bitmap is not a PNG picture"},
};

}  // namespace

class ReadErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(ReadErrors, ReportPositionAndLeaveTheFormAsItWas) {
    const BadInput& input = GetParam();
    FormPtr form = NewForm();
    form->SetCaption("Before");
    // Owned by the form, so it is not deleted here. No row uses the name Existing, so it cannot
    // cause a duplicate error of its own.
    auto* existing = new TImageList(form.get());
    existing->SetName("Existing");
    // Counted after the list is added, so the numbers describe the form just as the read finds it.
    const int components = form->ComponentCount(), controls = form->ControlCount();
    try {
        ReadForm(*form, input.Text, "bad.form");
        // FAIL returns from the test, so the checks on the form's state below run only after an
        // error was caught.
        FAIL() << "no error for " << input.Name;
    } catch (const EFormError& error) {
        EXPECT_EQ(error.File(), "bad.form");
        EXPECT_EQ(error.Message(), input.Message);
        EXPECT_EQ(error.Line(), input.Line);
        EXPECT_EQ(error.Column(), input.Column);
        // The full text joins file, position and message, as in "bad.form:1:14: expected ':' after
        // the component name, found 'TForm'".
        EXPECT_EQ(std::string(error.what()),
                  "bad.form:" + std::to_string(input.Line) + ":" + std::to_string(input.Column) + ": " + input.Message);
    }
    EXPECT_EQ(form->ComponentCount(), components);
    EXPECT_EQ(form->ControlCount(), controls);
    EXPECT_EQ(form->Caption(), "Before");
    EXPECT_EQ(form->Name(), "Form1");
    // Compares the pointer, so a list removed and made again under the same name would not pass.
    EXPECT_EQ(form->FindComponent("Existing"), existing);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, ReadErrors, ::testing::ValuesIn(BadInputs),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadErrorsAgainstTheForm, NameTakenByAComponentTheFormHasIsADuplicate) {
    FormPtr form = NewForm();
    auto* existing = new TImageList(form.get());
    existing->SetName("G0");
    try {
        ReadForm(*form, Valid, "dup.form");
        FAIL();
    } catch (const EFormError& error) {
        // The position is that of the name G0 in the file, the same place as for a duplicate
        // within the file.
        EXPECT_EQ(error.Line(), 3);
        EXPECT_EQ(error.Column(), 12);
    }
    // Only the existing list remains: Ombrel1, which comes before G0 in the text, must not stay
    // behind.
    EXPECT_EQ(form->ComponentCount(), 1);
}

TEST(ReadErrorsAgainstTheForm, MissingFileIsReported) {
    FormPtr form = NewForm();
    // A file that cannot be opened raises the same exception type as a faulty one, so one catch
    // clause covers both.
    EXPECT_THROW(LoadFormFromFile(*form, "/nonexistent/dir/none.form"), EFormError);
}

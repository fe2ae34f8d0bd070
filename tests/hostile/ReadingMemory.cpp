// What reading costs: the heap a read takes (counted through operator new: the reader's own
// structures, the components and their Qt objects; not the buffers Qt takes with malloc) stays
// within a fixed multiple of the file's size plus a constant for files of every shape, and a
// failed allocation in a read is a form error that leaves the form as it was.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "HostileFixture.h"

using namespace hostile_test;
using namespace vcl;

namespace {

// The figure docs/form-files.md states: reading n bytes takes at most this many bytes per byte
// of the file, plus the constant, beyond what the form held before.
constexpr int64_t BytesPerFileByte = 256;
constexpr int64_t ConstantBytes = 8 << 20;

struct Shape {
    const char* Name;
    std::string (*Text)(int units);
    bool Reads;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.Name; }

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

std::string Numbered(const char* before, const char* after, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += before + std::to_string(i) + after;
    return out;
}

const Shape Shapes[] = {
    {"ButtonsOfTheShortestText",
     [](int n) {
         return "object F: TForm object A: TOmbrel object G: TOmbrelGroup " + Numbered("object b", ":TOmbrelButton end ", n) +
                "end end end";
     },
     true},
    {"GroupsOfTheShortestText",
     [](int n) { return "object F: TForm object A: TOmbrel " + Numbered("object g", ":TOmbrelGroup end ", n) + "end end"; },
     true},
    {"ImageListsOfTheShortestText",
     [](int n) { return "object F: TForm " + Numbered("object i", ":TImageList end ", n) + "end"; }, true},
    {"TinyProperties", [](int n) { return "object F: TForm\n" + Repeat("Tag=1\n", n * 4) + "end"; }, true},
    {"SetsOfManyElements",
     [](int n) {
         return "object F: TForm object A: TOmbrel\n" + Repeat("Anchors=[" + Repeat("akTop,", 63) + "akTop]\n", n / 16) +
                "end end";
     },
     true},
    {"LongStrings",
     [](int n) { return "object F: TForm\n" + Repeat("Hint='" + std::string(4000, 'x') + "'\n", n / 160) + "end"; }, true},
    {"ButtonsThenAnError",
     [](int n) {
         return "object F: TForm object A: TOmbrel object G: TOmbrelGroup " + Numbered("object b", ":TOmbrelButton end ", n) +
                "object z: TOmbrelButton Tag = 'x' end end end end";
     },
     false},
    {"UnclosedNesting", [](int n) { return Repeat("object A: TOmbrel\n", 60) + Repeat("Tag=1\n", n * 4); }, false},
};

class ReadingMemory : public ::testing::TestWithParam<Shape> {};

TEST_P(ReadingMemory, StaysWithinAFixedMultipleOfTheFileSize) {
    for (int units : {1000, 8000}) {
        const std::string text = GetParam().Text(units);
        FormPtr form = NewForm();
        bool read = true;
        const THeapUse use = MeasureHeap([&] {
            try {
                ReadForm(*form, text, "shape.form");
            } catch (const EFormError&) {
                read = false;
            }
        });
        EXPECT_EQ(read, GetParam().Reads);
        const auto size = static_cast<int64_t>(text.size());
        EXPECT_LE(use.Peak, BytesPerFileByte * size + ConstantBytes)
            << units << " units, " << size << " bytes: " << use.Peak / size << " bytes per byte";
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, ReadingMemory, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file that exercises every stage: parsing, checking, building, joining, references.
const std::string EveryStage = "object Form1: TForm\n  Caption = 'x'\n  object I: TImageList\n  end\n"
                               "  object Bar: TOmbrel\n    Images = I\n    object G: TOmbrelGroup\n      Caption = 'g'\n"
                               "      object B1: TOmbrelButton\n        Caption = 'one'\n      end\n"
                               "      object B2: TOmbrelButton\n        Hint = 'two'\n      end\n    end\n  end\nend\n";

// A failed allocation is injected at every point of parsing and checking (the reader's own
// code: Qt is not written to be unwound through), and as the failure of a large allocation
// wherever one happens.
void ExpectFormErrorAndNothingChanged(const std::string& text, int64_t allowed, std::size_t minimumSize) {
    FormPtr form = NewForm();
    form->SetCaption("Before");
    const std::string before = WriteForm(*form);
    ArmAllocationFailure(allowed, minimumSize);
    try {
        ReadForm(*form, text, "every.form");
        DisarmAllocationFailure();
        ADD_FAILURE() << "no error with allocation " << allowed << " of " << minimumSize << " bytes failing";
    } catch (const EFormError& error) {
        DisarmAllocationFailure();
        EXPECT_EQ(error.Message(), "not enough memory to read the form") << "allocation " << allowed;
        EXPECT_GE(error.Line(), 1);
    } catch (const std::exception& error) {
        DisarmAllocationFailure();
        ADD_FAILURE() << "allocation " << allowed << " failed as " << error.what();
    }
    EXPECT_EQ(WriteForm(*form), before) << "allocation " << allowed;
}

TEST(ReadingOutOfMemory, AFailedAllocationWhileParsingOrCheckingIsAFormError) {
    const TFormObject tree = ParseForm(EveryStage, "every.form");
    const int64_t parsing = MeasureHeap([&] { (void)ParseForm(EveryStage, "every.form"); }).Allocations;
    ASSERT_GT(parsing, 5);
    for (int64_t k = 0; k < parsing + parsing / 2; ++k) ExpectFormErrorAndNothingChanged(EveryStage, k, 0);
}

TEST(ReadingOutOfMemory, AFailedLargeAllocationIsAFormError) {
    const std::string longHint = "object Form1: TForm\n  Hint = '" + std::string(600000, 'x') + "'\nend\n";
    ExpectFormErrorAndNothingChanged(longHint, 0, 256 << 10);
    const std::string manyButtons = "object F: TForm object A: TOmbrel object G: TOmbrelGroup " +
                                    Numbered("object b", ":TOmbrelButton end ", 5000) + "end end end";
    ExpectFormErrorAndNothingChanged(manyButtons, 0, 256 << 10);
}

}  // namespace

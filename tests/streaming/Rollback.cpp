// A read that fails leaves the form exactly as it was, shown or not, whatever values the form
// held; and the form's own values are never taken for faults of the file.

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <ostream>

#include "ombrel/platform/graphics/ImageList.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace ombrel;
using namespace vcl;

namespace {

// Values that no form file may set in these words but that a form may well hold.
struct OwnValue {
    // The instantiation's lambda makes this the suffix of the test name, so it must be unique in
    // its table and consist of letters, digits and underscores.
    const char* Name;
    std::function<void(TForm&)> Give;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const OwnValue& v, std::ostream* out) { *out << v.Name; }

// Three entries alter the root form itself; the last alters the font of a child, so the snapshot
// and rollback are tested below the root too.
const OwnValue OwnValues[] = {
    {"CursorWithoutName", [](TForm& f) { f.SetCursor(-5); }},
    {"NumericCursor", [](TForm& f) { f.SetCursor(1); }},
    {"TagBeyond32Bits", [](TForm& f) { f.SetTag(intptr_t{1} << 40); }},
    {"EmptyFontNameOfAChild", [](TForm& f) { AddBar(f, "Own")->Font()->SetName(""); }},
};

const std::string SetsCursor = "object Form1: TForm\n  Cursor = crHandPoint\n  Tag = 5\nend\n";
// Cursor and Tag stand before the image list, so there are changes to undo once the bitmap is
// rejected on the fifth line.
const std::string SetsCursorThenFails = "object Form1: TForm\n  Cursor = crHandPoint\n  Tag = 5\n"
                                        "  object I: TImageList\n    Bitmap = {00112233}\n  end\nend\n";

}  // namespace

class FormsOwnValues : public ::testing::TestWithParam<OwnValue> {};

TEST_P(FormsOwnValues, DoNotStopAReadAndComeBackAfterAFailedOne) {
    FormPtr form = NewForm();
    GetParam().Give(*form);
    // Taken after Give, so the state to come back to includes the odd value and not the defaults
    // of a new form.
    const std::string before = DescribeTree(*form);
    try {
        ReadForm(*form, SetsCursorThenFails, "fails.form");
        FAIL() << "the bad bitmap was read";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Line(), 5) << error.what();  // the file's fault, where it is
        EXPECT_EQ(error.Column(), 14) << error.what();
    }
    EXPECT_EQ(DescribeTree(*form), before);
    // The second read runs on the same form, which still holds its odd value, and the file's
    // Cursor and Tag must replace what is there.
    ASSERT_NO_THROW(ReadForm(*form, SetsCursor, "cursor.form"));
    EXPECT_EQ(form->Cursor(), crHandPoint);
    EXPECT_EQ(form->Tag(), 5);
}

INSTANTIATE_TEST_SUITE_P(Values, FormsOwnValues, ::testing::ValuesIn(OwnValues),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// Files that change a form in some way, then fail on their last component.
struct ChangingFile {
    const char* Name;
    std::string Changes;  // lines inside the root block, before the failing image list
};
void PrintTo(const ChangingFile& f, std::ostream* out) { *out << f.Name; }

// The strings are pasted as they stand after the root's first line, so each one ends its last line
// itself.
const ChangingFile ChangingFiles[] = {
    {"ShrinksTheForm", "  Width = 150\n  Height = 120\n"},
    {"GrowsTheForm", "  Width = 2400\n  Height = 2300\n"},
    {"MovesTheWindow", "  Left = 300\n  Top = 200\n"},
    {"AddsATopBarAboveTheLeftBar",
     "  object Top1: TOmbrel\n    Align = alTop\n    Height = 280\n    object T0: TOmbrelGroup\n    end\n  end\n"},
    {"AddsAClientBarAndShrinks",
     "  Width = 90\n  object Fill: TOmbrel\n    Align = alClient\n  end\n  Tag = 12\n  Caption = 'Other'\n"},
};

}  // namespace

class FailedReadOfAShownForm : public ::testing::TestWithParam<ChangingFile> {};

TEST_P(FailedReadOfAShownForm, LeavesEveryComponentAndTheWindowAsTheyWere) {
    FormPtr form = NewForm();
    form->SetBounds(30, 40, 500, 400);
    form->SetCaption("Before");
    auto* left = AddBar(*form, "Left1");
    for (int g = 0; g < 3; ++g) {
        auto* group = AddGroup(*form, left, "G" + std::to_string(g), "Group");
        AddButton(*form, group, "B" + std::to_string(g));
    }
    // The second of three groups is expanded, so a rollback that merely fell back to the first
    // group would be noticed.
    left->SetActive(left->GetGroup(1));
    auto* anchored = AddBar(*form, "Anchored");
    anchored->SetAlign(alNone);
    anchored->SetBounds(150, 20, 200, 250);
    // Tied to all four sides, the bar depends on the size of the form. Its constraints repeat the
    // 200 and 250 of its bounds, so shrinking the form to 150 by 120 and back must not leave it
    // with another size.
    anchored->SetAnchors({akLeft, akTop, akRight, akBottom});
    anchored->SetConstraints({200, 250, 0, 0});
    AddGroup(*form, anchored, "A0", "Anchored group");
    form->Show();
    // Events pending from Show are handled before the snapshot; otherwise a late layout change
    // would look like a fault of the read.
    QApplication::processEvents();
    const std::string before = DescribeTree(*form);
    const QRect window = form->geometry();

    const std::string text = "object Form1: TForm\n" + GetParam().Changes +
                             "  object Bad: TImageList\n    Bitmap = {00112233}\n  end\nend\n";
    EXPECT_THROW(ReadForm(*form, text, "changes.form"), EFormError);
    // Moves and resizes that the failed read left in the event queue take effect here, before
    // anything is compared.
    QApplication::processEvents();
    EXPECT_EQ(DescribeTree(*form), before);
    EXPECT_EQ(form->geometry(), window);
    // The 280 high top bar of one file would push this bar down, so its top must be back at 0.
    EXPECT_EQ(left->Top(), 0);
    EXPECT_EQ(left->ActiveGroup(), left->GetGroup(1));
    EXPECT_EQ(anchored->Width(), 200);
    EXPECT_EQ(anchored->Height(), 250);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedReadOfAShownForm, ::testing::ValuesIn(ChangingFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

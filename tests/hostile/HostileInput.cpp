// Hostile form files: numbers that would wrap, a missing value before a keyword, line breaks of
// every convention, files that are no files, pictures too large to decode. Each is an EFormError
// at the right place, never a wrapped value or a misleading message.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"
#include "HostileFixture.h"

using namespace hostile_test;
using namespace vcl;

namespace {

// A file that must fail, with the exact message and the position, counted from 1, at which it must
// be reported.
struct BadFile {
    const char* Name;
    std::string Text;
    int Line, Column;
    const char* Message;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.Name; }

const BadFile BadFiles[] = {
    {"HexWrapsPast64Bits", "object Form1: TForm\n  Tag = $10000000000000005\nend\n", 2, 9, "the number is too large"},
    {"HexWidthWrapsPast64Bits", "object Form1: TForm\n  Width = $1000000000000000F\nend\n", 2, 11,
     "the number is too large"},
    {"HexJustPastInt64", "object Form1: TForm\n  Tag = $8000000000000000\nend\n", 2, 9, "the number is too large"},
    {"DecimalPast64Bits", "object Form1: TForm\n  Tag = 18446744073709551616\nend\n", 2, 9, "the number is too large"},
    {"ValueMissingBeforeEnd", "object Form1: TForm\n  Caption =\nend\n", 3, 1, "expected a value for Caption, found 'end'"},
    {"ValueMissingBeforeObject", "object Form1: TForm\n  Caption =\n  object B: TOmbrelButton\n  end\nend\n", 3, 3,
     "expected a value for Caption, found 'object'"},
    {"CrOnlyLines", "object Form1: TForm\r  Caption = 'a'\r  Tag = 'x'\rend\r", 3, 9,
     "expected a number for Tag, found a string"},
    {"CrLfLines", "object Form1: TForm\r\n  Caption = 'a'\r\n  Tag = 'x'\r\nend\r\n", 3, 9,
     "expected a number for Tag, found a string"},
    {"LfLines", "object Form1: TForm\n  Caption = 'a'\n  Tag = 'x'\nend\n", 3, 9,
     "expected a number for Tag, found a string"},
    {"MixedLines", "object Form1: TForm\r\n\r\n\n\r  Tag = 'x'\nend\n", 5, 9, "expected a number for Tag, found a string"},
    {"CrInsideAString", "object Form1: TForm\r  Caption = 'a\rb'\rend\r", 2, 15, "the string is not closed on its line"},
};

class HostileFiles : public ::testing::TestWithParam<BadFile> {};

// Compares message, line and column separately, so a correct message at the wrong place still
// fails.
TEST_P(HostileFiles, AreReportedWhereTheFaultIs) {
    const BadFile& file = GetParam();
    FormPtr form = NewForm();
    try {
        ReadForm(*form, file.Text, "bad.form");
        FAIL() << "no error for " << file.Name;
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), file.Message);
        EXPECT_EQ(error.Line(), file.Line);
        EXPECT_EQ(error.Column(), file.Column);
    }
    // These are the values of a new form. They show that nothing was applied before the error,
    // including a property that stood ahead of the faulty one.
    EXPECT_EQ(form->Tag(), 0);
    EXPECT_EQ(form->Width(), 400);
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileFiles, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of the files above: values exactly at the ends of int must not be refused by the
// overflow checks.
TEST(HostileNumbers, TheLargestValuesOfEveryBaseStillRead) {
    FormPtr form = NewForm();
    ReadForm(*form, "object Form1: TForm\n  Tag = $7FFFFFFF\n  Width = -2147483648\n  Height = $7FFFFFFF\nend\n");
    EXPECT_EQ(form->Tag(), 0x7FFFFFFF);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(form->Width(), -2147483647 - 1);
    EXPECT_EQ(form->Height(), 0x7FFFFFFF);
}

// Compare ValueMissingBeforeEnd, where the keyword stands one line further down. ParseForm only
// builds the tree, so no component called End has to exist.
TEST(HostileNumbers, AReferenceNamedEndOnTheLineOfItsEqualsSignIsStillAName) {
    // Only a keyword on a later line stands for a missing value.
    const TFormObject tree = ParseForm("object Form1: TForm\n  PopupMenu = End\nend\n", "f");
    ASSERT_EQ(tree.Properties.size(), 1u);
    EXPECT_EQ(tree.Properties[0].Value.Text, "End");
}

// googletest makes a new fixture for each test, so each has its own directory, which QTemporaryDir
// removes with its files.
class FileOnDisk : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return QDir(Dir.path()).filePath(QString::fromStdString(name)).toStdString(); }
    QTemporaryDir Dir;
};

// Returns the error so that callers can check several of its parts. ADD_FAILURE is used because
// FAIL returns without a value and would not compile here; the empty error that follows then fails
// the caller's comparisons too.
EFormError LoadError(const std::string& path) {
    FormPtr form = NewForm();
    try {
        LoadFormFromFile(*form, path);
    } catch (const EFormError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << path;
    return EFormError(path, 0, 0, "");
}

TEST_F(FileOnDisk, ADirectoryIsNamedAsOne) {
    const EFormError error = LoadError(Dir.path().toStdString());
    EXPECT_EQ(error.Message(), "cannot read a directory as a form file");
    EXPECT_EQ(error.File(), Dir.path().toStdString());
}

TEST_F(FileOnDisk, AMissingFileAndADeviceAreRefused) {
    EXPECT_EQ(LoadError(Path("none.form")).Message(), "cannot open the file: it does not exist");
    // /dev/zero has no end, so the refusal must come before any attempt to read to the end of the
    // file.
    EXPECT_EQ(LoadError("/dev/zero").Message(), "not a regular file");
}

TEST_F(FileOnDisk, AFileOverTheLimitIsRefusedWithoutReadingIt) {
    const std::string path = Path("huge.form");
    std::ofstream(path) << "object Form1: TForm\nend\n";
    std::filesystem::resize_file(path, TFormLimits::MaxText + 1);  // sparse: no disk, no memory
    std::string message;
    // The measured call includes the form LoadError makes, so the 1 MiB bound below covers that
    // form as well as the refusal.
    const THeapUse use = MeasureHeap([&] { message = LoadError(path).Message(); });
    EXPECT_EQ(message, "the file is larger than a form file may be");
    EXPECT_LT(use.Peak, 1 << 20);
}

TEST_F(FileOnDisk, AFileReadsAsItsTextDoes) {
    const std::string path = Path("cr.form");
    std::ofstream(path, std::ios::binary) << "object Form1: TForm\r  Caption = 'x'\r  Tag = 'y'\rend\r";
    const EFormError error = LoadError(path);
    EXPECT_EQ(error.Line(), 3);
    EXPECT_EQ(error.Column(), 9);
    EXPECT_EQ(error.File(), path);
}

// At four bytes a pixel, 20000 by 20000 would need 1.6 billion bytes. The picture has no pixel
// data, so its size must be judged from the header before decoding fails for another reason.
TEST(HostilePictures, APictureOverQtsAllocationLimitIsTooLargeNotMalformed) {
    FormPtr form = NewForm();
    const std::string text = "object Form1: TForm\n  object I: TImageList\n    Width = 20000\n    Height = 20000\n"
                             "    Bitmap = {" + Hex(PngHeader(20000, 20000)) + "}\n  end\nend\n";
    try {
        ReadForm(*form, text, "big.form");
        FAIL();
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), "the bitmap is too large: 20000 x 20000 pixels");
        EXPECT_EQ(error.Line(), 5);
    }
    // The image list opened before the faulty Bitmap line must not stay behind in the form.
    EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace

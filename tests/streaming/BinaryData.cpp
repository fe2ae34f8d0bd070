// Binary data in a form file ({...}, an image list's bitmap): pairs of hexadecimal digits in
// either case, across as many lines and spaces as the writer chose, a pair split by a line
// break included; what is not a digit, an odd count and data beyond the limit are reported
// where they stand.

#include <gtest/gtest.h>

#include <ostream>

#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

using namespace vcl;

namespace {

std::string WithData(const std::string& data) {
    return "object Form1: TForm\n  object I: TImageList\n    Bitmap = " + data + "\n  end\nend\n";
}

// The data's value as the parser reads it.
std::string Parsed(const std::string& data) {
    const TFormObject root = ParseForm(WithData(data), "data.form");
    const TFormProperty& bitmap = root.Children.at(0).Properties.at(0);
    EXPECT_EQ(bitmap.Value.Kind, TValue::TKind::Binary);
    return bitmap.Value.Text;
}

struct Data {
    const char* Name;
    std::string Written;
    std::string Bytes;
};
void PrintTo(const Data& d, std::ostream* out) { *out << d.Name; }

const Data Datas[] = {
    {"Empty", "{}", ""},
    {"EmptyWithSpace", "{ \n }", ""},
    {"OneByte", "{7f}", "\x7f"},
    {"EitherCase", "{0aFfB3c4}", std::string("\x0a\xff\xb3\xc4")},
    {"EveryDigit", "{0123456789abcdefABCDEF}", std::string("\x01\x23\x45\x67\x89\xab\xcd\xef\xab\xcd\xef")},
    {"Lines", "{\n      0001\n      0203\n      04}", std::string("\x00\x01\x02\x03\x04", 5)},
    {"PairSplitByALineBreak", "{012\r\n  3}", std::string("\x01\x23")},
    {"PairSplitBySpaces", "{0 1 2 3\t45}", std::string("\x01\x23\x45")},
    {"OddRunsThatPairUp", "{0\n1\n2\n3}", std::string("\x01\x23")},
};

class ReadBinary : public ::testing::TestWithParam<Data> {};

TEST_P(ReadBinary, AsTheBytesItSpells) { EXPECT_EQ(Parsed(GetParam().Written), GetParam().Bytes); }

INSTANTIATE_TEST_SUITE_P(Spellings, ReadBinary, ::testing::ValuesIn(Datas),
                         [](const auto& info) { return std::string(info.param.Name); });

struct BadData {
    const char* Name;
    std::string Written;
    int Line, Column;
    const char* Message;
};
void PrintTo(const BadData& d, std::ostream* out) { *out << d.Name; }

// "    Bitmap = " is 13 columns: the brace is at column 14 of line 3.
const BadData BadDatas[] = {
    {"NotADigit", "{0A1G}", 3, 18, "expected hexadecimal digits or '}' in the data, found 'G'"},
    {"NotADigitOnALaterLine", "{0A1B\n  0g}", 4, 4, "expected hexadecimal digits or '}' in the data, found 'g'"},
    {"Odd", "{0A1}", 3, 18, "the data has an odd number of hexadecimal digits"},
    {"OddOverLines", "{0A\n  1B\n  2\n  }", 6, 3, "the data has an odd number of hexadecimal digits"},
    // The 'e' of the next line's "end" is a digit still.
    {"Unclosed", "{0A1B", 4, 4, "expected hexadecimal digits or '}' in the data, found 'nd'"},
};

class ReadBadBinary : public ::testing::TestWithParam<BadData> {};

TEST_P(ReadBadBinary, ReportedWhereItStands) {
    const BadData& bad = GetParam();
    try {
        ParseForm(WithData(bad.Written), "data.form");
        FAIL() << "no error";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), bad.Message);
        EXPECT_EQ(error.Line(), bad.Line);
        EXPECT_EQ(error.Column(), bad.Column);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, ReadBadBinary, ::testing::ValuesIn(BadDatas),
                         [](const auto& info) { return std::string(info.param.Name); });

// The limit holds in bytes, wherever the digits' lines break: the data is reported at the digit
// that completes the first byte beyond it, and data of exactly the limit is read.
TEST(ReadBinaryLimit, ReportedAtTheDigitThatCompletesTheFirstByteBeyond) {
    const size_t limit = TFormLimits::MaxBinary;
    // One line of the limit's digits less one byte, then a line that reaches past it.
    const std::string first(2 * (limit - 1), 'a');
    EXPECT_EQ(Parsed("{" + first + "\n  b" + "c}").size(), limit);
    for (const char* pending : {"", "b"}) {
        SCOPED_TRACE(pending);
        // The second line holds a digit pending from the first or not: either way its fourth
        // digit from the limit's byte on completes the byte too many.
        const std::string text = "{" + first + pending + "\n  " + (*pending ? "c" : "bc") + "de}";
        try {
            Parsed(text);
            FAIL() << "no error";
        } catch (const EFormError& error) {
            EXPECT_EQ(error.Message(), "the data is too long");
            EXPECT_EQ(error.Line(), 4);
            EXPECT_EQ(error.Column(), *pending ? 5 : 6);
        }
    }
}

// Reaching the limit within one run of digits: data that ends there is read, and one digit
// more is an odd count rather than a byte too many.
TEST(ReadBinaryLimit, EndingAtItOrOneDigitPast) {
    const std::string digits(2 * TFormLimits::MaxBinary, 'f');
    EXPECT_EQ(Parsed("{" + digits + "}"), std::string(TFormLimits::MaxBinary, '\xff'));
    try {
        Parsed("{" + digits + "0}");
        FAIL() << "no error";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), "the data has an odd number of hexadecimal digits");
        EXPECT_EQ(error.Line(), 3);
        EXPECT_EQ(error.Column(), static_cast<int>(14 + 1 + digits.size() + 1));
    }
}

}  // namespace

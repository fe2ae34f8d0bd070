// Names in a form file are read without regard to ASCII case (keywords, classes, properties,
// enumeration and colour names, references), and the limits of names and strings are
// reported just after the first character beyond them.

#include <gtest/gtest.h>

#include <ostream>

#include "ombrel/platform/core/ComponentName.h"
#include "streaming/FormFixture.h"

using namespace streaming_test;
using namespace vcl;

namespace {

// ActiveGroup names G1 before G1 is declared, so this text also needs references that are resolved
// later. The From strings below are searched for in it, so a change here can break the table.
const std::string Canonical =
    "object Form1: TForm\n"
    "  object Ombrel1: TOmbrel\n"
    "    ActiveGroup = G1\n"
    "    Align = alLeft\n"
    "    object G0: TOmbrelGroup\n"
    "      Caption = 'Mail'\n"
    "      object B0: TOmbrelButton\n"
    "        Caption = 'Inbox'\n"
    "        Font.Color = clWhite\n"
    "        Font.Style = [fsBold]\n"
    "        ParentFont = False\n"
    "      end\n"
    "    end\n"
    "    object G1: TOmbrelGroup\n"
    "    end\n"
    "  end\n"
    "end\n";

struct Spelling {
    const char* Name;
    std::string From, To;  // Canonical with the first From replaced by To
};
void PrintTo(const Spelling& s, std::ostream* out) { *out << s.Name; }

// The first occurrence is the one replaced, so From must be long enough to pick the right place:
// "Caption" alone would hit the group's caption and not the button's. A From that does not occur
// gives npos, and replace then throws std::out_of_range.
std::string Respelt(const Spelling& s) {
    std::string text = Canonical;
    text.replace(text.find(s.From), s.From.size(), s.To);
    return text;
}

// The first entry spells out the whole G1 block, because "object" alone would match the root's
// line and "end" the button's.
const Spelling Spellings[] = {
    {"Keywords", "    object G1: TOmbrelGroup\n    end\n", "    OBJECT G1: TOmbrelGroup\n    End\n"},
    {"ClassName", "TOmbrelButton", "tombrelBUTTON"},
    {"PropertyName", "Caption = 'Inbox'", "CAPTION = 'Inbox'"},
    {"SubPropertyName", "Font.Color", "font.COLOR"},
    {"ColourName", "clWhite", "CLWHITE"},
    {"BooleanName", "ParentFont = False", "parentfont = fALSE"},
    {"EnumerationName", "alLeft", "ALLEFT"},
    {"SetElementName", "[fsBold]", "[FSBOLD]"},
    {"Reference", "ActiveGroup = G1", "ActiveGroup = g1"},
};

class ReadSpellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(ReadSpellings, ReadAsTheCanonicalSpelling) {
    FormPtr expected = NewForm();
    ReadForm(*expected, Canonical, "canonical.form");
    FormPtr read = NewForm();
    ReadForm(*read, Respelt(GetParam()), "respelt.form");
    // Comparing whole trees shows both that the respelt word was understood and that nothing else
    // in the form came out differently.
    EXPECT_EQ(DescribeTree(*read), DescribeTree(*expected));
}

INSTANTIATE_TEST_SUITE_P(AnyCase, ReadSpellings, ::testing::ValuesIn(Spellings),
                         [](const auto& info) { return std::string(info.param.Name); });

struct Limit {
    const char* Name;
    std::string Text;
    // Both count from 1, and Column is the place after the first character too many, not that of
    // the character itself.
    int Line, Column;
    const char* Message;
};
void PrintTo(const Limit& l, std::ostream* out) { *out << l.Name; }

std::string Captioned(const std::string& written) { return "object Form1: TForm\n  Caption = " + written + "\nend\n"; }

// One character over the limit of 255, so its 256th and last character is the offending one.
const std::string LongName(MaxNameLength + 1, 'n');
// Exactly at the limit and so still readable; the cases below add characters to go beyond it.
const std::string LongestString(TFormLimits::MaxString, 'x');

// The pieces of a joined string share one limit. In the last case the first piece lacks one
// character of it; five columns of quote, spaces, plus and quote follow, then "a" fills the limit
// and "b" exceeds it, so the error lies two columns after the start of "ab".
const Limit Limits[] = {
    // "object " is 7 columns: the name starts at column 8, the character after its 256th at 264.
    {"NameOneTooLong", "object " + LongName + ": TForm\nend\n", 1, 8 + static_cast<int>(MaxNameLength) + 1,
     "a name may have at most 255 characters"},
    {"PropertyNameOneTooLong", "object Form1: TForm\n  " + LongName + " = 1\nend\n", 2,
     3 + static_cast<int>(MaxNameLength) + 1, "a name may have at most 255 characters"},
    // The quote is at column 13; the limit's characters take columns 14 on.
    {"StringOneTooLong", Captioned("'" + LongestString + "xy'"), 2, 14 + static_cast<int>(TFormLimits::MaxString) + 1,
     "the string is too long"},
    // A doubled quote is one character of the string and two of the line.
    {"StringOneTooLongAfterAQuote", Captioned("'''" + LongestString + "'"), 2,
     16 + static_cast<int>(TFormLimits::MaxString), "the string is too long"},
    {"SecondPieceOneTooLong", Captioned("'" + LongestString.substr(1) + "' + 'ab'"), 2,
     14 + static_cast<int>(TFormLimits::MaxString) - 1 + 5 + 2, "the string is too long"},
};

class ReadLimits : public ::testing::TestWithParam<Limit> {};

TEST_P(ReadLimits, ReportedJustAfterTheFirstCharacterBeyond) {
    const Limit& limit = GetParam();
    FormPtr form = NewForm();
    // A caption that the file would not set, so that the last check can tell whether the failed
    // read changed the form.
    form->SetCaption("Before");
    try {
        ReadForm(*form, limit.Text, "limit.form");
        FAIL() << "no error";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), limit.Message);
        EXPECT_EQ(error.Line(), limit.Line);
        EXPECT_EQ(error.Column(), limit.Column);
    }
    EXPECT_EQ(form->Caption(), "Before");
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, ReadLimits, ::testing::ValuesIn(Limits),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of the cases above: a name of 255 characters and a string of exactly MaxString
// characters are accepted, so the limits are not one too strict.
TEST(ReadLimits, TheLongestNameAndStringAreRead) {
    const std::string name(MaxNameLength, 'n');
    FormPtr form = NewForm(name);
    ReadForm(*form, "object " + name + ": TForm\n  Caption = '" + LongestString + "'\nend\n", "longest.form");
    EXPECT_EQ(form->Name(), name);
    EXPECT_EQ(form->Caption(), LongestString);
}

}  // namespace

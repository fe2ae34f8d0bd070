/*
 * Turns form text into a tree of objects, properties and values, and prints such a tree back as
 * text. ParseForm runs a TParser over the text, which descends from ParseRoot through ParseObject,
 * ParseProperty and ParseValue; each starts at the shared position and leaves it behind what it
 * has read. The position, the line number and the start of the line advance together and give an
 * EFormError its place. PrintForm goes the other way through PrintObject and PrintValue, writing
 * strings and data in forms that the parser reads.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <limits>
#include <string_view>

#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

namespace vcl {

EFormError::EFormError(std::string file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
      FFile(std::move(file)),
      FLine(line),
      FColumn(column),
      FMessage(message) {}

namespace {

// Every name in a form file follows the component name rule.
bool IsIdentStart(char c) { return IsNameStart(c); }
bool IsIdentChar(char c) { return IsNameChar(c); }

// Writes a code as one to four UTF-8 bytes: 8364, which is 0x20AC, becomes E2 82 AC. The caller
// keeps the code at or below 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive-descent parser for one pass over one text. It refers to the text and the file name
// without copying them, so both must outlive it, and the first error ends the parse with an
// exception.
class TParser {
public:
    TParser(const std::string& text, const std::string& file) : FText(text), FFile(file) {}

    TFormObject ParseRoot() {
        if (FText.size() > TFormLimits::MaxText) Fail(Here(), "the file is larger than a form file may be");
        try {
            SkipSpace();
            TFormObject root;
            // The root counts as level 1 towards the nesting limit.
            ParseObject(root, 1);
            SkipSpace();
            // A form file holds a single root object; after it only blanks and line ends may
            // follow.
            if (!AtEnd()) Fail(Here(), "expected the end of the file after the last 'end', found " + Describe());
            return root;
        } catch (const std::bad_alloc&) {
            // The tree of a file within the limits is a fixed multiple of its size; running out
            // is still the file's error, reported where the parser stood.
            Fail(Here(), "not enough memory to read the form");
        }
    }

private:
    [[noreturn]] void Fail(TFormPos pos, const std::string& message) const {
        throw EFormError(FFile, pos.Line, pos.Column, message);
    }

    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives '\0' past the end, so callers can compare without testing for the end first. AtEnd
    // tells that apart from a NUL byte in the text.
    char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
    // Columns start at 1 and count bytes, so a two-byte UTF-8 character takes up two columns.
    TFormPos Here() const { return {FLine, static_cast<int>(FPos - FLineStart) + 1}; }

    // CR LF, LF and a lone CR each end one line.
    void Advance() {
        const char c = FText[FPos];
        if (c == '\r' || (c == '\n' && (FPos == 0 || FText[FPos - 1] != '\r'))) ++FLine;
        if (c == '\r' || c == '\n') FLineStart = FPos + 1;
        ++FPos;
    }

    void SkipSpace() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == ' ' || c == '\t') ++FPos;
            else if (c == '\r' || c == '\n') Advance();
            else return;
        }
    }

    // Names what stands at the position for an error message without consuming it. A name is cut
    // after 40 characters, and a byte outside printable ASCII is shown by its number, so a tab
    // reads "the character #9".
    std::string Describe() const {
        if (AtEnd()) return "the end of the file";
        if (IsIdentStart(Peek())) {
            size_t end = FPos;
            while (end < FText.size() && IsIdentChar(FText[end]) && end - FPos < 40) ++end;
            return "'" + FText.substr(FPos, end - FPos) + "'";
        }
        const auto c = static_cast<unsigned char>(Peek());
        if (c >= 0x20 && c < 0x7F) return std::string("'") + Peek() + "'";
        char code[8];
        std::snprintf(code, sizeof code, "#%u", c);
        return std::string("the character ") + code;
    }

    std::string Identifier(const char* what) {
        if (!IsIdentStart(Peek())) Fail(Here(), std::string("expected ") + what + ", found " + Describe());
        // A name holds no line break, so the scan only moves the position.
        const size_t start = FPos;
        size_t end = start;
        while (end < FText.size() && IsIdentChar(FText[end])) ++end;
        if (end - start > MaxNameLength) {
            // The error is placed just after the first character beyond the limit.
            FPos = start + MaxNameLength + 1;
            Fail(Here(), "a name may have at most " + std::to_string(MaxNameLength) + " characters");
        }
        FPos = end;
        return FText.substr(start, end - start);
    }

    // Blanks and line ends before the character are skipped, those after it are left for the
    // caller.
    void Expect(char c, const char* what) {
        SkipSpace();
        if (Peek() != c) Fail(Here(), std::string("expected ") + what + ", found " + Describe());
        Advance();
    }

    // Each object, property and value is parsed where the tree holds it, not moved there.
    void ParseObject(TFormObject& object, int depth) {
        // The limit also bounds the recursion, so deep nesting ends in an error and not in an
        // exhausted stack.
        if (depth > TFormLimits::MaxDepth)
            Fail(Here(), "objects are nested more than " + std::to_string(TFormLimits::MaxDepth) + " deep");
        const TFormPos keywordPos = Here();
        // Without a name here the keyword stays empty, so a stray symbol and a wrong word both end
        // in the same "expected 'object'" error.
        const std::string keyword = IsIdentStart(Peek()) ? Identifier("'object'") : std::string();
        if (!SameAscii(keyword, "object")) {
            FPos -= keyword.size();  // report at the word itself
            Fail(keywordPos, "expected 'object', found " + Describe());
        }
        SkipSpace();
        object.NamePos = Here();
        object.Name = Identifier("a component name");
        Expect(':', "':' after the component name");
        SkipSpace();
        object.ClassPos = Here();
        object.ClassName = Identifier("a class name");
        for (;;) {
            SkipSpace();
            const TFormPos pos = Here();
            // Tested before the name check so that the message can say which object was left open.
            if (AtEnd()) Fail(pos, "expected 'end' of object " + object.Name + ", found the end of the file");
            if (!IsIdentStart(Peek())) Fail(pos, "expected a property, 'object' or 'end', found " + Describe());
            const size_t mark = FPos;
            std::string word = Identifier("a property name");
            // This holds whatever follows the word, so a property cannot be called end.
            if (SameAscii(word, "end")) return;
            // The word opens a child only when a blank or line end follows it, so "object=1" and
            // "object.Left = 1" are still read as properties.
            if (SameAscii(word, "object") && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
                // Steps back to the word because ParseObject reads the keyword itself. FLineStart
                // needs no restoring, as a name does not cross a line.
                FPos = mark;
                FLine = pos.Line;
                // The reference to the new child stays good during the recursion, since the nested
                // call adds only to the child's own lists.
                ParseObject(object.Children.emplace_back(), depth + 1);
                continue;
            }
            ParseProperty(object.Properties.emplace_back(), std::move(word), pos);
        }
    }

    void ParseProperty(TFormProperty& property, std::string name, TFormPos namePos) {
        // Joins a dotted name such as Font.Size into one string. The dot and the next part must
        // follow without blanks, and the length limit applies to each part, not to the joined
        // name.
        while (Peek() == '.') {
            Advance();
            name += '.';
            name += Identifier("a sub-property name after '.'");
        }
        property.Name = std::move(name);
        property.NamePos = namePos;
        Expect('=', "'=' after the property name");
        // Taken right behind the '=', so "Tag = end" on one line gives the name end as the value,
        // whereas "Tag =" with end on the next line is an error.
        const int equalsLine = FLine;
        SkipSpace();
        property.ValuePos = Here();
        // A value is written on the line of its '='; a block keyword on a later line means the
        // value is missing, not a reference to a component called End.
        if (FLine != equalsLine && (AtWord("end") || AtWord("object")))
            Fail(Here(), "expected a value for " + property.Name + ", found " + Describe());
        ParseValue(property.Value);
    }

    // Compares the whole name at the position without consuming it, so "ending" does not count as
    // "end".
    bool AtWord(const char* word) const {
        size_t end = FPos;
        while (end < FText.size() && IsIdentChar(FText[end])) ++end;
        return SameAscii(std::string_view(FText).substr(FPos, end - FPos), word);
    }

    // The first character alone decides the kind of value. A name such as True is kept as an
    // identifier with its text.
    void ParseValue(TValue& value) {
        const char c = Peek();
        if (c == '\'' || c == '#') {
            value.Kind = TValue::TKind::String;
            value.Text = ParseString();
            return;
        }
        if (c == '[') {
            value = ParseSet();
            return;
        }
        if (c == '{') {
            value = ParseBinary();
            return;
        }
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            value.Kind = TValue::TKind::Integer;
            value.Int = ParseInteger();
            return;
        }
        if (IsIdentStart(c)) {
            value.Kind = TValue::TKind::Identifier;
            value.Text = Identifier("a value");
            return;
        }
        Fail(Here(), "expected a value (a number, a 'string', a name, a [set] or {data}), found " + Describe());
    }

    int64_t ParseInteger() {
        const TFormPos pos = Here();
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            Advance();
        }
        const bool hex = Peek() == '$';
        if (hex) Advance();
        const int base = hex ? 16 : 10;
        uint64_t value = 0;
        int digits = 0;
        for (;;) {
            const char c = Peek();
            int digit;
            if (std::isdigit(static_cast<unsigned char>(c))) digit = c - '0';
            else if (hex && std::isxdigit(static_cast<unsigned char>(c))) digit = std::tolower(c) - 'a' + 10;
            else break;
            // Tested before multiplying, because unsigned arithmetic would wrap silently. After
            // 1844674407370955161 a decimal digit 5 still fits 64 bits and a 6 is refused.
            if (value > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(digit)) / base)
                Fail(pos, "the number is too large");
            value = value * base + static_cast<uint64_t>(digit);
            ++digits;
            ++FPos;  // a digit is no line break
        }
        if (digits == 0) Fail(Here(), std::string("expected ") + (hex ? "hexadecimal " : "") + "digits, found " + Describe());
        // Without this, 12ab would be read as 12 and the rest taken for the next property.
        if (IsIdentChar(Peek())) Fail(Here(), "expected the end of the number, found " + Describe());
        // The magnitude may be at most 9223372036854775807 for either sign, so the negation below
        // cannot overflow; -9223372036854775808 is refused.
        const auto limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        if (value > limit) Fail(pos, "the number is too large");
        const auto signedValue = static_cast<int64_t>(value);
        return negative ? -signedValue : signedValue;
    }

    // Reads quoted pieces and # codes as one string: 'It''s'#13#10'x' gives It's, a CR, an LF and
    // x. Pieces join when they touch, when blanks or line ends lie between them, and when a '+'
    // does.
    std::string ParseString() {
        std::string out;
        for (;;) {
            if (Peek() == '\'') {
                Advance();
                for (;;) {
                    // A quoted piece may not span lines, so a forgotten quote is reported on its
                    // own line and does not swallow the rest of the file.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(Here(), "the string is not closed on its line");
                    if (Peek() == '\'') {
                        // A doubled quote stands for one quote and does not close the piece.
                        if (Peek(1) == '\'') {
                            out += '\'';
                            Advance();
                            Advance();
                            continue;
                        }
                        Advance();
                        break;
                    }
                    // The run of plain characters up to the next quote or line end, at once.
                    size_t end = FPos;
                    while (end < FText.size() && FText[end] != '\'' && FText[end] != '\n' && FText[end] != '\r') ++end;
                    // The limit covers the joined string, not the single piece.
                    if (out.size() + (end - FPos) > TFormLimits::MaxString) {
                        // Reported just after the first character beyond the limit.
                        const size_t room = out.size() < TFormLimits::MaxString ? TFormLimits::MaxString - out.size() : 0;
                        // room is what still fits: with 8 bytes stored under a limit of 10, the
                        // position moves past the third character of the run.
                        FPos += room + 1;
                        Fail(Here(), "the string is too long");
                    }
                    out.append(FText, FPos, end - FPos);
                    FPos = end;
                }
            } else if (Peek() == '#') {
                const TFormPos pos = Here();
                Advance();
                uint32_t code = 0;
                int digits = 0;
                while (std::isdigit(static_cast<unsigned char>(Peek()))) {
                    code = code * 10 + static_cast<uint32_t>(Peek() - '0');
                    // Tested after each digit, so code is at most 1114111 before the next one and
                    // the multiplication cannot overflow 32 bits.
                    if (code > 0x10FFFF) Fail(pos, "the character code is too large");
                    ++digits;
                    Advance();
                }
                if (digits == 0) Fail(Here(), "expected a character code after '#', found " + Describe());
                // So #233 adds the single byte E9, while #256 adds the two UTF-8 bytes C4 80. A
                // UTF-8 character may also be spelled byte by byte, as in #195#169.
                if (code < 0x100) out += static_cast<char>(code);  // a byte, as written for control characters
                else AppendUtf8(out, code);
                if (out.size() > TFormLimits::MaxString) Fail(Here(), "the string is too long");
            } else {
                return out;
            }
            // A '+' joins the next piece, also on the next line.
            const size_t mark = FPos;
            const int line = FLine;
            const size_t lineStart = FLineStart;
            SkipSpace();
            if (Peek() == '+') {
                Advance();
                SkipSpace();
                // After a '+' there is no going back: a missing piece is an error, not the end of
                // the string.
                if (Peek() != '\'' && Peek() != '#') Fail(Here(), "expected a string after '+', found " + Describe());
            } else if (Peek() != '\'' && Peek() != '#') {
                // No further piece follows, so the position returns to just behind the last one.
                // The three fields go back together, because SkipSpace may have crossed lines and
                // the caller's own skipping would count those again.
                FPos = mark;
                FLine = line;
                FLineStart = lineStart;
                return out;
            }
        }
    }

    // Reads "[]" as an empty set. Otherwise a name must follow the bracket and every comma, so
    // "[a,]" is an error; repeated names are not filtered here.
    TValue ParseSet() {
        Advance();  // '['
        std::vector<std::string> items;
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return TValue::Set(std::move(items));
        }
        for (;;) {
            SkipSpace();
            items.push_back(Identifier("a set element"));
            if (items.size() > TFormLimits::MaxSetItems) Fail(Here(), "the set has too many elements");
            SkipSpace();
            if (Peek() == ']') {
                Advance();
                return TValue::Set(std::move(items));
            }
            if (Peek() != ',') Fail(Here(), "expected ',' or ']' in the set, found " + Describe());
            Advance();
        }
    }

    TValue ParseBinary() {
        Advance();  // '{'
        // The data ends at the first '}', so it holds no more bytes than half the characters
        // before it: the buffer is sized once and each run of digits decoded in one pass.
        const size_t close = std::min(FText.find('}', FPos), FText.size());
        // This is an upper bound, as blanks count too: "{ 0A }" has four characters between the
        // braces, which makes room for two bytes, and the one byte read is what remains after the
        // final resize. Without a '}' the rest of the text sets the size.
        std::string bytes(std::min((close - FPos) / 2, TFormLimits::MaxBinary), '\0');
        size_t made = 0;
        // Holds the first digit of a byte whose second digit lies behind a blank or line end, and
        // -1 when none is waiting. "{0 A}" thus gives the single byte 0A.
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail(Here(), "expected '}' to close the data, found the end of the file");
            const char c = Peek();
            if (c == '}') {
                // A digit still waiting at the brace has no partner.
                if (high >= 0) Fail(Here(), "the data has an odd number of hexadecimal digits");
                Advance();
                bytes.resize(made);
                return TValue::Binary(std::move(bytes));
            }
            if (HexDigit(c) < 0) Fail(Here(), "expected hexadecimal digits or '}' in the data, found " + Describe());
            // A run of digits holds no line break, so it is read without line tracking (an
            // image strip is tens of thousands of digits). A byte too many is reported at the
            // digit that completes it.
            const char* const first = FText.data();
            const char* in = first + FPos;
            const char* const last = first + FText.size();
            char* const out = bytes.data();
            if (high >= 0) {
                // The limit is tested before the write, since the buffer has no room beyond it.
                if (made == TFormLimits::MaxBinary) Fail(At(in), "the data is too long");
                out[made++] = static_cast<char>(high * 16 + HexDigit(*in++));
                high = -1;
            }
            // Bounded by the text left and by the bytes still allowed, so the loop neither reads
            // in[1] past the end nor writes past the buffer.
            const size_t pairs = std::min(static_cast<size_t>(last - in) / 2, TFormLimits::MaxBinary - made);
            const char* const stop = in + 2 * pairs;
            while (in != stop) {
                const int h = HexDigit(in[0]), l = HexDigit(in[1]);
                // The value -1 has all its bits set, so the combined value is negative as soon as
                // either character is no digit.
                if ((h | l) < 0) break;
                out[made++] = static_cast<char>(h * 16 + l);
                in += 2;
            }
            // Stopped by the limit with a whole byte more to come.
            if (in == stop && last - in >= 2 && HexDigit(in[0]) >= 0 && HexDigit(in[1]) >= 0)
                Fail(At(in + 1), "the data is too long");
            // Keeps an odd last digit of the run for the next round.
            if (in != last && HexDigit(*in) >= 0) high = HexDigit(*in++);
            // The position was not moved during the run, so it catches up here before SkipSpace or
            // Describe uses it.
            FPos = static_cast<size_t>(in - first);
        }
    }

    // The position of a character on the current line.
    TFormPos At(const char* at) const {
        return {FLine, static_cast<int>(static_cast<size_t>(at - FText.data()) - FLineStart) + 1};
    }

    // The value of a hexadecimal digit, -1 for any other character.
    static int HexDigit(char c) {
        // The table is computed at compile time. The index goes through unsigned char, because a
        // char above 0x7F may be negative.
        static constexpr auto values = [] {
            std::array<signed char, 256> table{};
            for (int i = 0; i < 256; ++i)
                table[i] = static_cast<signed char>(i >= '0' && i <= '9'   ? i - '0'
                                                    : i >= 'a' && i <= 'f' ? i - 'a' + 10
                                                    : i >= 'A' && i <= 'F' ? i - 'A' + 10
                                                                           : -1);
            return table;
        }();
        return values[static_cast<unsigned char>(c)];
    }

    const std::string& FText;
    const std::string& FFile;
    size_t FPos = 0;
    int FLine = 1;
    // The offset of the current line's first character, from which columns are counted.
    size_t FLineStart = 0;
};

std::string Indent(int level) { return std::string(static_cast<size_t>(level) * 2, ' '); }

// Control characters go outside the quotes as # codes, because a quoted piece cannot hold a line
// end. It's, an LF and x print as 'It''s'#10'x'; bytes from 0x80 up stay inside the quotes as they
// are.
std::string QuoteString(const std::string& text) {
    if (text.empty()) return "''";
    std::string out;
    bool quoted = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            if (quoted) out += '\'';
            quoted = false;
            out += '#' + std::to_string(c);
        } else {
            if (!quoted) out += '\'';
            quoted = true;
            out += ch;
            if (ch == '\'') out += '\'';
        }
    }
    if (quoted) out += '\'';
    return out;
}

// Properties come before children, since the tree keeps them in separate lists. A file that mixed
// the two is therefore printed in a different order.
void PrintObject(const TFormObject& object, int level, std::string& out) {
    out += Indent(level) + "object " + object.Name + ": " + object.ClassName + "\n";
    for (const TFormProperty& p : object.Properties)
        out += Indent(level + 1) + p.Name + " = " + PrintValue(p.Value, level + 1) + "\n";
    for (const TFormObject& child : object.Children) PrintObject(child, level + 1, out);
    out += Indent(level) + "end\n";
}

}  // namespace

// The indent is that of the property's line and matters for binary data alone, whose lines stand
// one level deeper.
std::string PrintValue(const TValue& value, int indent) {
    switch (value.Kind) {
        case TValue::TKind::Integer: return std::to_string(value.Int);
        case TValue::TKind::String: return QuoteString(value.Text);
        case TValue::TKind::Identifier: return value.Text;
        case TValue::TKind::Set: {
            std::string out = "[";
            for (size_t i = 0; i < value.Items.size(); ++i) out += (i ? ", " : "") + value.Items[i];
            return out + "]";
        }
        case TValue::TKind::Binary: {
            static const char digits[] = "0123456789ABCDEF";
            std::string out = "{";
            for (size_t i = 0; i < value.Text.size(); ++i) {
                // Starts a new line before every 32 bytes, the first included, which makes 64
                // digits a line. Empty data prints as {}.
                if (i % 32 == 0) out += "\n" + Indent(indent + 1);
                const auto byte = static_cast<unsigned char>(value.Text[i]);
                out += digits[byte >> 4];
                out += digits[byte & 15];
            }
            return out + "}";
        }
    }
    return {};
}

TFormObject ParseForm(const std::string& text, const std::string& fileName) {
    // The temporary parser lives until the end of this expression, within the lifetime of the text
    // and name it refers to.
    return TParser(text, fileName).ParseRoot();
}

std::string PrintForm(const TFormObject& root) {
    std::string out;
    PrintObject(root, 0, out);
    return out;
}

}  // namespace vcl

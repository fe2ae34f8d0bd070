/*
 * Turns property values into TValue records and back, one encoder and one decoder per kind, and
 * throws EPropertyValue for what does not fit. A decoder checks the written Kind first, then the
 * range or the name; a wrong kind ends in Expected, which builds the message from the property's
 * name and DescribeWritten. Named kinds search their table linearly through FindName when reading
 * and FindValue when writing. The codecs keep no state between calls, but the enumeration and set
 * codecs hold their name table by reference, so it must outlive them.
 */
#include "ombrel/platform/properties/Codecs.h"

#include <cctype>
#include <cstdio>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/core/Events.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/properties/Published.h"

namespace vcl {

namespace {

std::string KindName(TValue::TKind kind) {
    switch (kind) {
        case TValue::TKind::Integer: return "a number";
        case TValue::TKind::String: return "a string";
        case TValue::TKind::Identifier: return "a name";
        case TValue::TKind::Set: return "a set";
        case TValue::TKind::Binary: return "binary data";
    }
    return "a value";
}

// Being noreturn is part of the contract: TBooleanCodec::Decode dereferences its entry right after
// the call, and TEnumCodec::Decode ends on it without a return.
[[noreturn]] void Expected(const std::string& what, const std::string& property, const TValue& found) {
    throw EPropertyValue("expected " + what + " for " + property + ", found " + DescribeWritten(found));
}

// Eight names are listed in full; a ninth is replaced by ", ..." to keep messages short.
std::string NameList(const TEnumNames& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < 8; ++i) out += (i ? ", " : "") + names[i].first;
    if (names.size() > 8) out += ", ...";
    return out;
}

// The result points into the table, or is null when no name matches.
const TEnumNames::value_type* FindName(const TEnumNames& names, const std::string& name) {
    for (const auto& entry : names)
        if (SameAscii(entry.first, name)) return &entry;
    return nullptr;
}

// The table's int is widened for the comparison, so a value beyond 32 bits matches nothing instead
// of being cut down to a wrong entry. If two names share a value, the earlier one is found.
const TEnumNames::value_type* FindValue(const TEnumNames& names, int64_t value) {
    for (const auto& entry : names)
        if (entry.second == value) return &entry;
    return nullptr;
}

std::string ByName(const TValue& written, const std::string& what, const std::string& property) {
    if (written.Kind != TValue::TKind::Identifier) Expected(what, property, written);
    return written.Text;
}

}  // namespace

// Strings, sets and binary data are described by kind alone, which keeps long contents out of
// messages.
std::string DescribeWritten(const TValue& v) {
    if (v.Kind == TValue::TKind::Identifier) return "'" + v.Text + "'";
    if (v.Kind == TValue::TKind::Integer) return std::to_string(v.Int);
    return KindName(v.Kind);
}

// ---- numbers -----------------------------------------------------------------------------

TValue TIntegerCodec::Encode(int64_t value) const {
    if (value < FMin || value > FMax)
        throw EPropertyValue("the number " + std::to_string(value) + " is out of range (" + std::to_string(FMin) +
                             " to " + std::to_string(FMax) + ")");
    return TValue::Integer(value);
}

int64_t TIntegerCodec::Decode(const TValue& v, const std::string& property) const {
    if (v.Kind != TValue::TKind::Integer) Expected("a number", property, v);
    if (v.Int < FMin || v.Int > FMax)
        throw EPropertyValue("the number " + std::to_string(v.Int) + " is out of range for " + property);
    return v.Int;
}

TValue TBooleanCodec::Encode(int64_t value) const {
    if (value != 0 && value != 1) throw EPropertyValue(std::to_string(value) + " is neither False (0) nor True (1)");
    // The value doubles as the index into the table, so False must stay first and True second; the
    // check above keeps the index within 0 and 1.
    return TValue::Identifier(BooleanNames()[static_cast<size_t>(value)].first);
}

int64_t TBooleanCodec::Decode(const TValue& v, const std::string& property) const {
    // Only the names are read: a written 1 leaves entry null and is refused.
    const auto* entry = v.Kind == TValue::TKind::Identifier ? FindName(BooleanNames(), v.Text) : nullptr;
    if (!entry) Expected("True or False", property, v);
    return entry->second;
}

TValue TEnumCodec::Encode(int64_t value) const {
    if (const auto* entry = FindValue(FNames, value)) return TValue::Identifier(entry->first);
    // The name is tried first, so an open enumeration writes a number only for a value that has no
    // name.
    if (FOpen && value >= INT32_MIN && value <= INT32_MAX) return TValue::Integer(value);
    throw EPropertyValue(std::to_string(value) + " is none of " + NameList(FNames));
}

int64_t TEnumCodec::Decode(const TValue& v, const std::string& property) const {
    if (v.Kind == TValue::TKind::Identifier) {
        if (const auto* entry = FindName(FNames, v.Text)) return entry->second;
    } else if (v.Kind == TValue::TKind::Integer) {
        // A number is accepted even by a closed enumeration if some name has that value; Encode
        // would write it back as the name.
        if (const auto* entry = FindValue(FNames, v.Int)) return entry->second;
        if (FOpen && v.Int >= INT32_MIN && v.Int <= INT32_MAX) return v.Int;
    }
    Expected("one of " + NameList(FNames) + (FOpen ? " or a number" : ""), property, v);
}

TValue TSetCodec::Encode(int64_t bits) const {
    std::vector<std::string> items;
    int64_t known = 0;
    for (const auto& [name, value] : FNames) {
        // The table holds bit positions, not masks: value 2 stands for bit 4. Values must
        // therefore lie between 0 and 63.
        const int64_t bit = int64_t{1} << value;
        known |= bit;
        if (bits & bit) items.push_back(name);
    }
    // With elements 0 to 3, known is 15; bits 17 would leave 16 over and throw, rather than drop
    // an element silently.
    if (bits & ~known) throw EPropertyValue("the set holds elements that have no name (bits " + std::to_string(bits) + ")");
    return TValue::Set(std::move(items));
}

int64_t TSetCodec::Decode(const TValue& v, const std::string& property) const {
    if (v.Kind != TValue::TKind::Set) Expected("a set such as [" + NameList(FNames) + "]", property, v);
    int64_t bits = 0;
    for (const std::string& item : v.Items) {
        const auto* entry = FindName(FNames, item);
        if (!entry) throw EPropertyValue("unknown element " + item + " in " + property + "; expected " + NameList(FNames));
        // Or-ing makes repeated elements and their order irrelevant; an empty list gives 0.
        bits |= int64_t{1} << entry->second;
    }
    return bits;
}

// Colours are 32 bits; a negative number is the same bits (system colours have the top bit).
TValue TColorCodec::Encode(int64_t color) const {
    // Both the signed and the unsigned reading of the 32 bits are allowed: -1 and 4294967295 are
    // the same colour.
    if (color < INT32_MIN || color > int64_t{0xFFFFFFFF})
        throw EPropertyValue("the colour " + std::to_string(color) + " is out of range");
    const auto bits = static_cast<uint32_t>(color);
    // The table stores ints, so a colour with the top bit set is negative there. Without the cast
    // to int it would compare as a large positive number and never match.
    if (const auto* entry = FindValue(ColorNames(), static_cast<int>(bits))) return TValue::Identifier(entry->first);
    return TValue::Integer(bits);
}

int64_t TColorCodec::Decode(const TValue& v, const std::string& property) const {
    if (v.Kind == TValue::TKind::Identifier) {
        // Going through uint32_t keeps the result non-negative; widening the int directly would
        // extend the sign of system colours.
        if (const auto* entry = FindName(ColorNames(), v.Text)) return static_cast<uint32_t>(entry->second);
        Expected("a colour name such as clRed, or a number", property, v);
    }
    if (v.Kind != TValue::TKind::Integer) Expected("a colour", property, v);
    if (v.Int < INT32_MIN || v.Int > int64_t{0xFFFFFFFF})
        throw EPropertyValue("the colour " + std::to_string(v.Int) + " is out of range");
    return static_cast<uint32_t>(v.Int);
}

std::string TColorCodec::Text(uint32_t color) {
    if (const auto* entry = FindValue(ColorNames(), static_cast<int>(color))) return entry->first;
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

// Names are tried before digits. No sign or blank is accepted in a number, and "0x" alone fails
// because its 'x' is no decimal digit.
std::optional<uint32_t> TColorCodec::FromText(const std::string& text) {
    if (const auto* entry = FindName(ColorNames(), text)) return static_cast<uint32_t>(entry->second);
    std::string digits = text;
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        digits.erase(0, 1);
        base = 16;
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
        base = 16;
    }
    // Ten digits are enough for 4294967295 and keep value below 2^40 even in hexadecimal, so the
    // loop cannot overflow. A lone "$" is empty by now and is refused here.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        // The ctype functions need an unsigned char value; a negative char would be undefined
        // behaviour.
        const auto u = static_cast<unsigned char>(c);
        int digit;
        if (std::isdigit(u)) digit = c - '0';
        else if (base == 16 && std::isxdigit(u)) digit = std::tolower(u) - 'a' + 10;
        else return std::nullopt;
        // For "$1F" value goes from 1 to 1 * 16 + 15 = 31.
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    // Catches what the length check lets through, such as $100000000 with its nine digits.
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<uint32_t>(value);
}

// ---- texts, data, names ----------------------------------------------------------------------

TValue EncodeString(const std::string& text) { return TValue::String(text); }

std::string DecodeString(const TValue& v, const std::string& property) {
    if (v.Kind != TValue::TKind::String) Expected("a string", property, v);
    return v.Text;
}

TValue EncodeBinary(const std::string& bytes) { return TValue::Binary(bytes); }

std::string DecodeBinary(const TValue& v, const std::string& property) {
    if (v.Kind != TValue::TKind::Binary) Expected("{binary data}", property, v);
    return v.Text;
}

std::optional<TValue> EncodeReference(const TComponent* target) {
    if (!target || target->Name().empty()) return std::nullopt;
    return TValue::Identifier(target->Name());
}

// Returns just the name; finding the component is left to the caller.
std::string DecodeReference(const TValue& v, const std::string& property) {
    return ByName(v, "the name of a component", property);
}

std::optional<TValue> EncodeEvent(const TNotifyEvent& handler) {
    if (!handler || handler.Name().empty()) return std::nullopt;
    // A handler without a name yields nullopt above, but one with an unwritable name throws, so
    // the event is not lost unnoticed.
    if (!IsValidName(handler.Name()))
        throw EPropertyValue("the handler name '" + handler.Name() + "' cannot be written: a handler name is an identifier of at most " +
                             std::to_string(MaxNameLength) + " characters");
    return TValue::Identifier(handler.Name());
}

std::string DecodeEvent(const TValue& v, const std::string& property) {
    return ByName(v, "the name of a handler", property);
}

}  // namespace vcl

#pragma once
// One codec per property kind: the one written form of a value and the one way back. The form
// writer, the form reader, the reader's rollback snapshot and the Qt Designer plugin all turn
// values into text and back through these, so whatever a setter accepts and a codec writes,
// the codec reads again, and what it cannot write it refuses with EPropertyValue.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

class TComponent;
class TNotifyEvent;

// A value as a form file holds it.
struct TValue {
    enum class TKind : uint8_t { Integer, String, Identifier, Set, Binary };
    TKind Kind = TKind::Integer;
    int64_t Int = 0;
    std::string Text;                // String, Identifier, and the bytes of Binary
    std::vector<std::string> Items;  // Set

    static TValue Integer(int64_t value) { return {TKind::Integer, value, {}, {}}; }
    static TValue String(std::string text) { return {TKind::String, 0, std::move(text), {}}; }
    static TValue Identifier(std::string name) { return {TKind::Identifier, 0, std::move(name), {}}; }
    static TValue Set(std::vector<std::string> items) { return {TKind::Set, 0, {}, std::move(items)}; }
    static TValue Binary(std::string bytes) { return {TKind::Binary, 0, std::move(bytes), {}}; }
    friend bool operator==(const TValue&, const TValue&) = default;
};

// Names of an enumeration's values (also the elements of a set type), by value.
using TEnumNames = std::vector<std::pair<std::string, int>>;

// A value that a kind has no written form of, or a written value that is not of the kind; the
// message says what was expected (the reader adds the file position).
class EPropertyValue : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The kinds whose setter takes a number: integers, booleans (0 or 1), enumerations (the
// value), sets (the bits of the elements' values) and colours (the 32 bits).
class TNumberCodec {
public:
    virtual ~TNumberCodec() = default;
    // Throws EPropertyValue for a number the kind cannot hold.
    virtual TValue Encode(int64_t value) const = 0;
    // Throws EPropertyValue naming what `property` expects.
    virtual int64_t Decode(const TValue& written, const std::string& property) const = 0;
};

// Whole numbers within [Min, Max], written in decimal.
class TIntegerCodec final : public TNumberCodec {
public:
    TIntegerCodec(int64_t min, int64_t max) : FMin(min), FMax(max) {}
    TValue Encode(int64_t value) const override;
    int64_t Decode(const TValue& written, const std::string& property) const override;
    int64_t Min() const { return FMin; }
    int64_t Max() const { return FMax; }

private:
    int64_t FMin, FMax;
};

class TBooleanCodec final : public TNumberCodec {
public:
    TValue Encode(int64_t value) const override;
    int64_t Decode(const TValue& written, const std::string& property) const override;
};

// An enumeration written by its value's name. An open enumeration (cursors: applications
// number their own) also holds 32-bit numbers without a name, written as numbers.
class TEnumCodec final : public TNumberCodec {
public:
    TEnumCodec(const TEnumNames& names, bool open) : FNames(names), FOpen(open) {}
    TValue Encode(int64_t value) const override;
    int64_t Decode(const TValue& written, const std::string& property) const override;

private:
    const TEnumNames& FNames;
    bool FOpen;
};

// A set written as the list of its elements' names, in the table's order.
class TSetCodec final : public TNumberCodec {
public:
    explicit TSetCodec(const TEnumNames& names) : FNames(names) {}
    TValue Encode(int64_t bits) const override;
    int64_t Decode(const TValue& written, const std::string& property) const override;

private:
    const TEnumNames& FNames;
};

// A colour written by its name (clRed, clBtnFace) or as its 32 bits in decimal.
class TColorCodec final : public TNumberCodec {
public:
    TValue Encode(int64_t color) const override;
    int64_t Decode(const TValue& written, const std::string& property) const override;
    // The plugin's text form: the name, or '$' and eight hexadecimal digits.
    static std::string Text(uint32_t color);
    // A name, $hex, 0xhex or a decimal number; nullopt for anything else or beyond 32 bits.
    static std::optional<uint32_t> FromText(const std::string& text);
};

// Strings and binary data: the bytes themselves.
TValue EncodeString(const std::string& text);
std::string DecodeString(const TValue& written, const std::string& property);
TValue EncodeBinary(const std::string& bytes);
std::string DecodeBinary(const TValue& written, const std::string& property);

// References and events are written by name: the referenced component's, the handler's.
// Nothing (nullopt) for no component or handler, or one without a name.
std::optional<TValue> EncodeReference(const TComponent* target);
std::string DecodeReference(const TValue& written, const std::string& property);
std::optional<TValue> EncodeEvent(const TNotifyEvent& handler);
std::string DecodeEvent(const TValue& written, const std::string& property);

// How a written value is named in messages: 'alMiddle', 12, a string.
std::string DescribeWritten(const TValue& value);

}  // namespace vcl

#pragma once
// Plain value types of the class-library layer: rectangles, points, enumerations and sets.

#include <QtCore/qobjectdefs.h>
#include <cstdint>
#include <initializer_list>

namespace vcl {

// The layer's enumerations that are Qt properties are known to Qt's meta-object system here.
Q_NAMESPACE

// Rectangles are left, top, right, bottom; right and bottom are exclusive.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
    int X = 0, Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
constexpr TPoint Point(int x, int y) { return {x, y}; }

// A small set of enumeration values, stored as bits; the enumerators must be below 32.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) FBits |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { FBits &= ~Bit(e); return *this; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint32_t Bits() const { return FBits; }
    static constexpr TSet FromBits(uint32_t bits) { TSet s; s.FBits = bits; return s; }
    friend constexpr bool operator==(const TSet&, const TSet&) = default;

private:
    static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<unsigned>(e); }
    uint32_t FBits = 0;
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum class TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = TSet<TShiftStateItem>;

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;
Q_ENUM_NS(TAlign)

enum class TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;

enum class TOperation : uint8_t { opInsert, opRemove };
using enum TOperation;

enum class TComponentStateItem : uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning };
using enum TComponentStateItem;
using TComponentState = TSet<TComponentStateItem>;

enum class TControlStyleItem : uint8_t { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque };
using enum TControlStyleItem;
using TControlStyle = TSet<TControlStyleItem>;

}  // namespace vcl

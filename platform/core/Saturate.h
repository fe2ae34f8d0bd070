#pragma once
// Geometry arithmetic that cannot overflow: sums and differences of coordinates and sizes are
// taken in 64 bits and put back into int by stopping at its ends.

#include <cstdint>
#include <limits>

namespace vcl {

constexpr int Saturate(int64_t value) {
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

// A point that may lie anywhere a sum of a few ints can.
struct TWidePoint {
    int64_t X = 0, Y = 0;
    constexpr bool operator==(const TWidePoint&) const = default;
};

// A rectangle whose edges may lie anywhere a sum of two ints can.
struct TWideRect {
    int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int64_t Width() const { return Right - Left; }
    constexpr int64_t Height() const { return Bottom - Top; }
};

}  // namespace vcl

#pragma once
// Counts the heap this test program takes through operator new (also Qt's objects; not the
// buffers Qt takes with malloc), and can make one allocation fail, for the tests of what
// reading a form file costs.

#include <cstddef>
#include <cstdint>

namespace hostile_test {

struct THeapUse {
    int64_t Peak = 0;         // most bytes live at once above the start, during the measured call
    int64_t Allocations = 0;  // calls of operator new during it
};

// Runs `call` and reports its heap use.
template <class F>
THeapUse MeasureHeap(F&& call);

// Once armed, one allocation throws std::bad_alloc: the first of at least `minimumSize` bytes
// after `allowed` more allocations. Those after it succeed again, as after a failed large one.
void ArmAllocationFailure(int64_t allowed, std::size_t minimumSize = 0);
void DisarmAllocationFailure();

namespace detail {
void StartMeasuring();
THeapUse StopMeasuring();
}  // namespace detail

template <class F>
THeapUse MeasureHeap(F&& call) {
    detail::StartMeasuring();
    try {
        call();
    } catch (...) {
        detail::StopMeasuring();
        throw;
    }
    return detail::StopMeasuring();
}

}  // namespace hostile_test

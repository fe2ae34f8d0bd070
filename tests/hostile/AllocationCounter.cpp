/*
 * Replaces the program's global operator new and delete with malloc-based ones that keep a running
 * total of live bytes and can fail on request. Allocate adds each block to Live throughout the
 * run, but touches Peak and Count only between StartMeasuring and StopMeasuring, which reports the
 * peak relative to the Live value at the start. Release takes the same usable size off again, so
 * blocks freed during a measurement lower the total as well.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace hostile_test {
namespace {

// Qt's threads allocate too; the counters are atomic, and the measured figures are the
// process's, which the bounds in the tests leave room for.
std::atomic<int64_t> Live{0}, Start{0}, Peak{0}, Count{0}, FailAfter{-1};
std::atomic<bool> Measuring{false};
std::atomic<std::size_t> FailSize{0};

void* Allocate(std::size_t size) {
    // The size test comes before fetch_sub, so smaller requests do not use up the allowance. With
    // 2 allowed, fetch_sub returns 2, then 1, then 0, and the third matching request throws.
    if (FailAfter.load() >= 0 && size >= FailSize.load() && FailAfter.fetch_sub(1) <= 0) {
        FailAfter.store(-1);
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhaustion, so an empty request takes one
    // byte.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const int64_t now = Live.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                        static_cast<int64_t>(malloc_usable_size(p));
    if (Measuring.load()) {
        ++Count;
        int64_t peak = Peak.load();
        // A failed exchange reloads peak, so the loop also ends once another thread has stored a
        // higher one.
        while (now > peak && !Peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    Live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

}  // namespace

void ArmAllocationFailure(int64_t allowed, std::size_t minimumSize) {
    // The size goes in first because storing FailAfter is what arms the failure.
    FailSize.store(minimumSize);
    FailAfter.store(allowed);
}
void DisarmAllocationFailure() { FailAfter.store(-1); }

namespace detail {
void StartMeasuring() {
    Start.store(Live.load());
    Peak.store(Live.load());
    Count.store(0);
    Measuring.store(true);
}

THeapUse StopMeasuring() {
    Measuring.store(false);
    return {Peak.load() - Start.load(), Count.load()};
}
}  // namespace detail

}  // namespace hostile_test

void* operator new(std::size_t size) { return hostile_test::Allocate(size); }
void* operator new[](std::size_t size) { return hostile_test::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return hostile_test::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return hostile_test::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { hostile_test::Release(p); }
void operator delete[](void* p) noexcept { hostile_test::Release(p); }
void operator delete(void* p, std::size_t) noexcept { hostile_test::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { hostile_test::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { hostile_test::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { hostile_test::Release(p); }

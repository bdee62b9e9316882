// Counts every allocation made through the global operator new, so a benchmark can show how many
// a frame makes. Kept in a file of its own: the compiler must not see these replacements inlined
// beside the code that uses them.

#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace volarium {

long long heapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace volarium

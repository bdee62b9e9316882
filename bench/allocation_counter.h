#pragma once

namespace volarium {

/// Heap allocations made through operator new since the program started.
long long heapAllocations();

}  // namespace volarium

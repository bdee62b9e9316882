#include "platform/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace volarium {

void keepHeapForFrames() {
#if defined(__GLIBC__)
    // Fixed thresholds also switch off the allocator's own adjustment of them. Blocks below the
    // mapping threshold (32 MiB is the most it takes on 64-bit) come from the heap, and the heap
    // is trimmed only once 256 MiB lie free at its top.
    constexpr int kTrimThreshold = 256 << 20;
    constexpr int kMmapThreshold = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

}  // namespace volarium

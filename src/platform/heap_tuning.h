#pragma once

namespace volarium {

/// Keeps the C library's heap from shrinking and growing again every frame. Software OpenGL
/// allocates and frees large blocks per frame; with the allocator's adaptive thresholds the
/// heap top is trimmed after each frame and faulted back in during the next, which measured
/// here cost up to three quarters of a frame with 200 animated birds. Call once at start-up.
void keepHeapForFrames();

}  // namespace volarium

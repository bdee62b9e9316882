#pragma once

namespace volarium {

/// Red, green, blue and alpha, each 0..1.
struct ColourRGBA {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace volarium

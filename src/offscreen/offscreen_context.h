#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace volarium {

/// An OpenGL context with no display at all: EGL on Mesa's surfaceless platform, OpenGL 3.3 in
/// the core profile, drawing into a framebuffer object of a fixed size with a depth buffer. Current
/// on the thread that made it from creation to destruction.
class OffscreenContext {
public:
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// A context drawing `width` x `height` pixels, made current; null, with `error` saying why in
    /// a few words, when the machine has no EGL or no OpenGL driver for it.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The picture drawn, as RGBA bytes, the bottom row first as OpenGL counts rows; waits for
    /// the drawing to end. `pixels` is resized to fit.
    void readPixels(std::vector<std::uint8_t>& pixels) const;

private:
    struct Egl;
    OffscreenContext(std::unique_ptr<Egl> egl, int width, int height);

    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
};

}  // namespace volarium

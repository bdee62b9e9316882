#include "offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace volarium {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;

    ~Egl() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
        eglTerminate(display);
    }
};

OffscreenContext::OffscreenContext(std::unique_ptr<Egl> egl, int width, int height)
    : egl_(std::move(egl)), width_(width), height_(height) {}

OffscreenContext::~OffscreenContext() = default;

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height,
                                                           std::string& error) {
    // Resolved at run time: an EGL without the extension (or without any vendor behind the
    // dispatch library) says so here rather than failing to load the program.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL has no platform displays";
        return nullptr;
    }
    auto egl = std::make_unique<Egl>();
    egl->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (egl->display == EGL_NO_DISPLAY || eglInitialize(egl->display, &major, &minor) != EGL_TRUE) {
        egl->display = EGL_NO_DISPLAY;
        error = "EGL has no surfaceless display (Mesa's EGL is needed)";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig(egl->display, configAttributes, &config, 1, &configs) != EGL_TRUE ||
        configs < 1 || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        error = "EGL offers no OpenGL drawing with a depth buffer";
        return nullptr;
    }
    // 2.1 in a compatibility profile, as the window asks: display lists and GL_SELECT.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                        EGL_NONE};
    egl->context = eglCreateContext(egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl->surface = eglCreatePbufferSurface(egl->display, config, surfaceAttributes);
    if (egl->context == EGL_NO_CONTEXT || egl->surface == EGL_NO_SURFACE ||
        eglMakeCurrent(egl->display, egl->surface, egl->surface, egl->context) != EGL_TRUE) {
        error = "EGL could not make an OpenGL context of " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels";
        return nullptr;
    }
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(egl), width, height));
}

void OffscreenContext::readPixels(std::vector<std::uint8_t>& pixels) const {
    pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace volarium

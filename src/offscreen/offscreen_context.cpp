#include "offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "gfx/gl_api.h"

namespace volarium {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};  ///< colour, depth and stencil

    ~Egl() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        if (framebuffer != 0) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(2, renderbuffers);
        }
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        eglTerminate(display);
    }

    /// A framebuffer object of RGBA8 with a 24-bit depth and 8-bit stencil buffer, as the
    /// window's view draws into: llvmpipe then draws the same pixels for both (a pbuffer of the
    /// same format differs by a level of colour here and there). False when it is incomplete.
    bool makeFramebuffer(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers[1]);
        glViewport(0, 0, width, height);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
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
    // No surface is made (the context draws into a framebuffer object of its own), but the
    // surfaceless platform lists its configurations as pbuffer ones.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig(egl->display, configAttributes, &config, 1, &configs) != EGL_TRUE ||
        configs < 1 || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        error = "EGL offers no OpenGL";
        return nullptr;
    }
    // 3.3 in the core profile, as the window asks: buffers and shaders, nothing older.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    egl->context = eglCreateContext(egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl->context == EGL_NO_CONTEXT ||
        eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context) != EGL_TRUE) {
        error = "EGL could not make an OpenGL context without a surface";
        return nullptr;
    }
    if (!egl->makeFramebuffer(width, height)) {
        error = "OpenGL could not make a framebuffer of " + std::to_string(width) + "x" +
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

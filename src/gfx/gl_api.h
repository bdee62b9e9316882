#pragma once

// The OpenGL entry points the renderer uses: OpenGL ES 3.0 in a browser, otherwise the same calls
// from desktop OpenGL 3.3, declared by the system's headers and resolved by its GL library.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

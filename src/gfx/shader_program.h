#pragma once

#include <string>
#include <string_view>

#include "gfx/gl_api.h"

namespace volarium {

/// The first line of every shader: GLSL 3.30 on the desktop, GLSL ES 3.00 in a browser. The
/// sources after it keep to what both dialects share.
std::string_view shaderPreamble();

/// A linked vertex and fragment shader pair, owned: deleted while its context is current.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles both sources after the preamble and links them; false with the compiler's or
    /// linker's log in `error`.
    bool build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    /// -1 for a name the shaders do not use.
    GLint uniform(const char* name) const;

private:
    GLuint id_ = 0;
};

}  // namespace volarium

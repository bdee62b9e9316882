/*
 * Compiles a vertex and a fragment source, each behind a common preamble, and links them into a
 * program that the object owns. Building makes both shader objects first, then the program, and
 * frees what it has made so far when a step fails. The stored program changes only after a
 * successful link, so a failed rebuild leaves the former one in use. The GL calls need a current
 * context.
 */
#include "gfx/shader_program.h"

#include <algorithm>
#include <array>

namespace volarium {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no log; the minimum of 1
    // keeps the buffer non-empty, and the return cuts at the first null.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

GLuint compile(GLenum kind, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const std::string_view preamble = shaderPreamble();
    // GL joins the two strings into one source, the preamble first because #version must precede
    // other code. Lengths are passed since a string_view need not end in a null.
    const std::array<const GLchar*, 2> texts = {preamble.data(), source.data()};
    const std::array<GLint, 2> lengths = {static_cast<GLint>(preamble.size()),
                                          static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string_view shaderPreamble() {
#ifdef __EMSCRIPTEN__
    // GLSL ES gives fragment shaders no default float precision, so it is set here.
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

GLint ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

bool ShaderProgram::build(std::string_view vertexSource, std::string_view fragmentSource,
                          std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders live on with the program; their names can go now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = "shader link: " + std::string(log.c_str());
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations looked up before a rebuild belong to the deleted program and must be
    // looked up again.
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
    id_ = program;
    return true;
}

}  // namespace volarium

/*
 * Compiles a vertex and a fragment shader and links them into a program. LinkProgram returns 0 on
 * failure with the driver's log in `error`, having deleted whatever it made; on success the caller
 * owns the program.
 */
#include "engine/render/gl_program.h"

#include <array>

#include <fmt/format.h>

namespace engine {

namespace {

GLuint Compile(GLenum type, const char* prelude, const char* source, std::string& error) {
    const GLuint s = glCreateShader(type);
    // OpenGL joins the three strings in order. The version line must come first, so neither
    // prelude nor source may carry its own.
    const std::array<const char*, 3> parts{kGlslVersion, prelude, source};
    glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit, still ending in a zero.
        std::array<char, 1024> log{};
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = fmt::format("shader does not compile: {}", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error,
                   const char* prelude) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, prelude, vertex, error);
    if (!vs) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = fmt::format("shaders do not link: {}", log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine

// GL programs: compiling and linking a vertex and a fragment shader, with the driver's message
// on failure. Needs a current GL context.
#pragma once

#include <string>

#include <epoxy/gl.h>

namespace engine {

// The linked program, or 0 with `error` set.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine

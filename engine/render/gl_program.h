// GL programs: compiling and linking a vertex and a fragment shader, with the driver's message
// on failure. Needs a current GL context.
#pragma once

#include <string>

#include "engine/render/gl_api.h"

namespace engine {

// The linked program, or 0 with `error` set. `prelude` goes before both sources, after the GLSL
// version line (defines that choose one program of several from the same sources).
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                   const char* prelude = "");

}  // namespace engine

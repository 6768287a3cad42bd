// The OpenGL API the engine draws with: OpenGL 3.3 core through epoxy on the desktop, OpenGL ES
// 3.0 (WebGL 2) in the browser, where the GLSL dialect and a few calls differ.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first line of every shader: its GLSL dialect, and in ES the precisions it leaves unset.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif

}  // namespace engine

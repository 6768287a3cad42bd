// The renderer's GLSL sources: the lit, shadowed pass every surface is drawn with, the flat pass
// of rims and rings, and the depth-only pass that draws the sun's shadow map.
#pragma once

namespace engine::shaders {

// Four programs share these sources: the lit one (LIT defined), which every object and the
// ground are drawn with, its see-through kind (SEE_THROUGH too) for objects in the see-through
// look, the flat one for rims and rings, unlit, with pictures and arcs, and its plain kind
// (PLAIN) without them. A software
// rasteriser runs both sides of every branch for each pixel, so what the lit surfaces never need
// is left out of their program rather than switched off by a uniform.
// The GLSL version line goes before these (see gl_api.h).
inline constexpr const char* kLitDefines = "#define LIT 1\n";
inline constexpr const char* kFlatDefines = "";
// The lit program of objects in the see-through look, which open a window around the view's
// focus.
inline constexpr const char* kSeeThroughDefines = "#define LIT 1\n#define SEE_THROUGH 1\n";
// The flat program without pictures or arcs, for outlines drawn only where something hides
// them: a shader that may discard a fragment cannot be depth-tested before it runs.
inline constexpr const char* kPlainDefines = "#define PLAIN 1\n";

// Lighting is worked out per vertex (the primitives are flat-faced or low-poly, and the ground
// is flat); a fragment adds the sun where the shadow map lets it through, fog and the grey
// filter. The sun's view is orthographic, so its coordinates interpolate exactly.
inline constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aShadowed;
uniform mat4 uViewProj;
out vec3 vAmbient;
out vec3 vWorld;
out float vAlpha;
#ifdef LIT
uniform mat4 uLightViewProj;
uniform vec3 uSun;
out vec3 vSunLight;
out vec3 vShadow;
out float vShadowed;
#else
out vec2 vLocal;
#endif
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
#ifdef LIT
    // The model is translation * rotation * scale: dividing by the squared axis lengths gives
    // the inverse transpose without inverting a matrix per vertex.
    mat3 m = mat3(aModel);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vec3 n = normalize(m * (aNormal / s2));
    vec3 sky = vec3(0.42) + vec3(0.18, 0.2, 0.24) * (0.5 + 0.5 * n.y);
    vAmbient = aColor.rgb * sky;
    vSunLight = aColor.rgb * vec3(0.5, 0.48, 0.44) * max(dot(n, uSun), 0.0);
    vShadow = (uLightViewProj * w).xyz * 0.5 + 0.5;
    vShadowed = aShadowed;
#else
    vAmbient = aColor.rgb;
    vLocal = aPos.xz;
#endif
    vWorld = w.xyz;
    vAlpha = aColor.a;
    gl_Position = uViewProj * w;
}
)";

// Depth only, from the sun: the shadow map.
inline constexpr const char* kShadowVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (aModel * vec4(aPos, 1.0));
}
)";

inline constexpr const char* kShadowFragmentShader = R"(
void main() {}
)";

inline constexpr const char* kFragmentShader = R"(
in vec3 vAmbient;
in vec3 vWorld;
in float vAlpha;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uGray;
uniform vec2 uFog;
#ifdef LIT
in vec3 vSunLight;
in vec3 vShadow;
in float vShadowed;
uniform sampler2DShadow uShadow;
#ifdef SEE_THROUGH
// The focus's window: centre (pixels), depth of the focus, radius there (pixels; 0 for none);
// the focus's distance along the view and the share of the radius over which the window closes.
uniform vec4 uFocus;
uniform vec2 uFocusReach;
#endif
#else
in vec2 vLocal;
uniform sampler2D uPicture;
uniform int uPictured;
uniform float uArc;
#endif
out vec4 oColor;
void main() {
#ifdef LIT
    vec3 c = vAmbient;
    // Faces turned from the sun need no shadow lookup.
    if (any(greaterThan(vSunLight, vec3(0.0)))) {
        float lit = 1.0;
        if (vShadowed > 0.5 && all(greaterThan(vShadow, vec3(0.0))) &&
            all(lessThan(vShadow, vec3(1.0)))) {
            // One tap: the linear filter compares four texels and blends them, which softens
            // the shadow's edge.
            lit = texture(uShadow, vec3(vShadow.xy, vShadow.z - 0.0015));
        }
        c += vSunLight * lit;
    }
    float alpha = vAlpha;
#ifdef SEE_THROUGH
    // Solid but in a tube from the focus to the eye, where it is see-through, with a soft
    // edge; what lies beyond the focus hides nothing of it. Nearer the eye the tube covers more
    // of the screen (gl_FragCoord.w is one over the distance along the view).
    if (uFocus.w > 0.0) {
        float nearer = max(uFocusReach.x * gl_FragCoord.w, 1.0);
        float d = distance(gl_FragCoord.xy, uFocus.xy) / (uFocus.w * nearer);
        float open = gl_FragCoord.z < uFocus.z ? 1.0 - smoothstep(1.0 - uFocusReach.y, 1.0, d) : 0.0;
        alpha = mix(1.0, alpha, open);
    }
#endif
#else
    // A flat piece of unit radius: its picture lies on it seen from above, top row to +z; an
    // arc keeps the part clockwise from +z up to its share of the full turn.
    vec4 picture = vec4(1.0);
#ifndef PLAIN
    if (uArc >= 0.0 && fract(atan(vLocal.x, vLocal.y) / 6.2831853 + 1.0) > uArc) {
        discard;
    }
    if (uPictured == 1) {
        picture = texture(uPicture, vec2(vLocal.x, -vLocal.y) * 0.5 + 0.5);
    }
#endif
    vec3 c = vAmbient * picture.rgb;
    float alpha = vAlpha * picture.a;
#endif
    // Below the ground everything darkens with depth, so a shaft reads as deep.
    if (vWorld.y < 0.0) {
        c *= exp(vWorld.y * 0.3);
    }
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(c, uSky, fog);
    c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGray);
    oColor = vec4(c, alpha);
}
)";

}  // namespace engine::shaders

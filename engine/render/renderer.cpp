#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/frustum.h"
#include "engine/render/mat4.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/projection.h"
#include "engine/runtime.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    // The model is translation * rotation * scale: dividing by the squared axis lengths gives
    // the inverse transpose without inverting a matrix per vertex.
    mat3 m = mat3(aModel);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal / s2);
    vWorld = w.xyz;
    vColor = aColor;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Depth only, from the sun: the shadow map.
constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (aModel * vec4(aPos, 1.0));
}
)";

constexpr const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLight;
uniform sampler2DShadow uShadow;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uGray;
uniform float uUnlit;
uniform vec2 uFog;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uSun), 0.0);
    vec3 s = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (all(greaterThan(s, vec3(0.0))) && all(lessThan(s, vec3(1.0)))) {
        // Four taps of hardware-compared depth soften the shadow's edge.
        vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
        float lit = 0.0;
        lit += texture(uShadow, vec3(s.xy + vec2(-0.5, -0.5) * texel, s.z - 0.0015));
        lit += texture(uShadow, vec3(s.xy + vec2(0.5, -0.5) * texel, s.z - 0.0015));
        lit += texture(uShadow, vec3(s.xy + vec2(-0.5, 0.5) * texel, s.z - 0.0015));
        lit += texture(uShadow, vec3(s.xy + vec2(0.5, 0.5) * texel, s.z - 0.0015));
        sun *= 0.25 * lit;
    }
    vec3 light = vec3(0.42) + vec3(0.18, 0.2, 0.24) * (0.5 + 0.5 * n.y) + vec3(0.5, 0.48, 0.44) * sun;
    vec3 c = vColor.rgb * mix(light, vec3(1.0), uUnlit);
    // Below the ground everything darkens with depth, so a shaft reads as deep.
    if (vWorld.y < 0.0) {
        c *= exp(vWorld.y * 0.3);
    }
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c = mix(c, uSky, fog);
    c = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGray);
    oColor = vec4(c, vColor.a);
}
)";

constexpr int kRoundSegments = 24;
constexpr int kOpeningSegments = 48;
constexpr float kRimOuter = 1.12f;          // the rim's outer radius, in opening radii
constexpr float kMinOpeningRadius = 0.01f;  // world units; smaller openings (dead holes) vanish
constexpr Color kShaftColor{0.16f, 0.16f, 0.2f, 1.0f};
constexpr int kShadowMapSize = 2048;
constexpr float kOpaque = 0.999f;       // alpha from which a renderer counts as opaque
constexpr float kSunDistance = 200.0f;  // world units from the shadowed ground up to the sun's eye

struct Instance {
    std::array<float, 16> model{};
    std::array<float, 4> color{};
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
};

GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = fmt::format("shader does not compile: {}", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles and links a vertex and a fragment shader; 0 and `error` set on failure.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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

GpuMesh Upload(const MeshData& data) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glGenBuffers(1, &g.instances);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    for (GLuint col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(2 + col);
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(col * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + col, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
    return g;
}

void Free(GpuMesh& g) {
    glDeleteBuffers(1, &g.instances);
    glDeleteBuffers(1, &g.ebo);
    glDeleteBuffers(1, &g.vbo);
    glDeleteVertexArrays(1, &g.vao);
    g = {};
}

Instance MakeInstance(const Mat4& model, Color c) {
    Instance i;
    i.model = model.m;
    i.color = {c.r, c.g, c.b, c.a};
    return i;
}

// The model matrix of a renderer's primitive: its object's world pose, then its own centre and
// size.
Mat4 PrimitiveModel(const Transform& t, const MeshRenderer& r) {
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 origin = t.position() + q * Vector3::Scale(s, r.center);
    return Mat4::TRS(origin, q, Vector3::Scale(s, r.size));
}

}  // namespace

struct Renderer::Impl {
    GLuint program = 0;
    GLint uViewProj = -1, uSun = -1, uEye = -1, uSky = -1, uGray = -1, uUnlit = -1, uFog = -1;
    GLint uLightViewProj = -1, uShadow = -1, uShadowLightViewProj = -1;
    GLuint shadowProgram = 0;
    GLuint shadowFbo = 0;
    GLuint shadowMap = 0;
    // Indexed by MeshRenderer::Mesh, then the opening pieces.
    std::array<GpuMesh, 3> primitives{};
    GpuMesh disc, shaft, ring;
    // Per frame: instances by primitive, split into ground surfaces and the rest.
    // See-through objects are drawn last, over everything opaque, and cast no shadow.
    std::array<std::vector<Instance>, 3> ground, solid, seeThrough;
    std::vector<Instance> cuts, shafts, bottoms, rims;
    std::vector<Instance> visible;  // scratch: the part of a list a view sees
    int drawnSolid = 0;             // this frame's primitives that passed the camera's frustum

    ~Impl() {
        for (auto& p : primitives) {
            Free(p);
        }
        Free(disc);
        Free(shaft);
        Free(ring);
        if (program) {
            glDeleteProgram(program);
        }
        if (shadowProgram) {
            glDeleteProgram(shadowProgram);
        }
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowMap);
    }

    bool CreateShadowMap(std::string& error) {
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!complete) {
            error = "the shadow map's framebuffer is not complete";
        }
        return complete;
    }

    // The sun's view of a square of ground around `focus`, `halfWidth` across each way.
    static Mat4 SunViewProj(Vector3 sun, Vector3 focus, float halfWidth) {
        const float reach = kSunDistance + halfWidth;
        return Mat4::Orthographic(halfWidth, 1.0f, 2.0f * reach) *
               Mat4::LookAlong(focus + sun * reach, sun * -1.0f);
    }

    void DrawShadowMap(const Mat4& lightViewProj) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(uShadowLightViewProj, 1, GL_FALSE, lightViewProj.m.data());
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        const Frustum sunView(lightViewProj);
        for (size_t k = 0; k < solid.size(); ++k) {
            DrawInstances(primitives[k], solid[k], sunView);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Only what `view` can see: the bounding sphere of a unit primitive's scaled axes.
    void DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& all, const Frustum& view) {
        visible.clear();
        for (const Instance& i : all) {
            const auto& m = i.model;
            const float r2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[4] * m[4] + m[5] * m[5] +
                             m[6] * m[6] + m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
            if (view.Sees({m[12], m[13], m[14]}, 0.5f * std::sqrt(r2))) {
                visible.push_back(i);
            }
        }
        DrawInstances(mesh, visible);
        drawnSolid += static_cast<int>(visible.size());
    }

    void DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& list) const {
        if (list.empty()) {
            return;
        }
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                     list.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
    }

    void Collect(const Runtime& rt) {
        for (auto& v : ground) {
            v.clear();
        }
        for (auto& v : solid) {
            v.clear();
        }
        for (auto& v : seeThrough) {
            v.clear();
        }
        cuts.clear();
        shafts.clear();
        bottoms.clear();
        rims.clear();
        for (const MeshRenderer* r : rt.FindObjectsOfType<MeshRenderer>()) {
            const auto kind = static_cast<size_t>(r->mesh);
            if (kind >= solid.size()) {
                continue;
            }
            auto& bucket = r->cutByOpenings       ? ground[kind]
                           : r->color.a < kOpaque ? seeThrough[kind]
                                                  : solid[kind];
            bucket.push_back(MakeInstance(PrimitiveModel(r->transform(), *r), r->color));
        }
        auto& cubes = solid[static_cast<size_t>(MeshRenderer::Mesh::Box)];
        for (const ParticleSystem* ps : rt.FindObjectsOfType<ParticleSystem>()) {
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const float s = ParticleSystem::DrawnSize(p);
                // Tumbling as they fly reads as debris rather than a swarm of aligned boxes.
                const Quaternion spin = Quaternion::Euler(p.age * 400.0f, p.age * 250.0f, 0.0f);
                cubes.push_back(MakeInstance(Mat4::TRS(p.position, spin, {s, s, s}), p.color));
            }
        }
        for (const GroundOpening* o : rt.FindObjectsOfType<GroundOpening>()) {
            const Transform& t = o->transform();
            const float radius = o->radius * std::fabs(t.lossyScale().x);
            if (!(radius >= kMinOpeningRadius)) {
                continue;
            }
            const Vector3 p = t.position();
            const Quaternion none = Quaternion::Identity();
            cuts.push_back(MakeInstance(Mat4::TRS(p, none, {radius, 1, radius}), Color::White()));
            shafts.push_back(
                MakeInstance(Mat4::TRS(p, none, {radius, o->depth, radius}), kShaftColor));
            bottoms.push_back(MakeInstance(
                Mat4::TRS(p - Vector3{0, o->depth, 0}, none, {radius, 1, radius}), kShaftColor));
            const float outer = radius * kRimOuter;
            rims.push_back(MakeInstance(Mat4::TRS(p, none, {outer, 1, outer}), o->rimColor));
        }
    }
};

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_ = std::make_unique<Impl>();
    Impl& im = *r->impl_;
    im.program = Link(kVertexShader, kFragmentShader, error);
    im.shadowProgram = im.program ? Link(kShadowVertexShader, kShadowFragmentShader, error) : 0;
    if (!im.program || !im.shadowProgram) {
        return nullptr;
    }
    if (!im.CreateShadowMap(error)) {
        return nullptr;
    }
    im.uViewProj = glGetUniformLocation(im.program, "uViewProj");
    im.uSun = glGetUniformLocation(im.program, "uSun");
    im.uEye = glGetUniformLocation(im.program, "uEye");
    im.uSky = glGetUniformLocation(im.program, "uSky");
    im.uGray = glGetUniformLocation(im.program, "uGray");
    im.uUnlit = glGetUniformLocation(im.program, "uUnlit");
    im.uFog = glGetUniformLocation(im.program, "uFog");
    im.uLightViewProj = glGetUniformLocation(im.program, "uLightViewProj");
    im.uShadow = glGetUniformLocation(im.program, "uShadow");
    im.uShadowLightViewProj = glGetUniformLocation(im.shadowProgram, "uLightViewProj");
    im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Box)] = Upload(BoxMesh());
    im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Cylinder)] =
        Upload(CylinderMesh(kRoundSegments));
    im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Sphere)] =
        Upload(SphereMesh(kRoundSegments / 2, kRoundSegments));
    im.disc = Upload(DiscMesh(kOpeningSegments));
    im.shaft = Upload(ShaftMesh(kOpeningSegments));
    im.ring = Upload(RingMesh(kOpeningSegments, 1.0f / kRimOuter));
    return r;
}

Renderer::~Renderer() = default;

void Renderer::Draw(const Runtime& rt, const CameraView& view, const RenderSettings& s, int width,
                    int height) {
    Impl& im = *impl_;
    im.Collect(rt);

    const Vector3 sun = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
    // Shadows cover the ground the camera looks at, more of it the higher the camera stands.
    const Vector3 look = view.rotation * Vector3::Forward();
    const float toGround = look.y < -0.05f ? view.position.y / -look.y : 60.0f;
    const Vector3 focus = view.position + look * std::min(toGround, 400.0f);
    const float halfWidth = std::clamp(view.position.y * 2.2f, 40.0f, 400.0f);
    const Mat4 lightViewProj = Impl::SunViewProj(sun, focus, halfWidth);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    im.DrawShadowMap(lightViewProj);

    glViewport(0, 0, width, height);
    glClearColor(s.sky.r, s.sky.g, s.sky.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const Mat4 viewProj = ViewProjection(view, width, height);
    glUseProgram(im.program);
    glUniformMatrix4fv(im.uLightViewProj, 1, GL_FALSE, lightViewProj.m.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, im.shadowMap);
    glUniform1i(im.uShadow, 0);
    glUniformMatrix4fv(im.uViewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform3f(im.uSun, sun.x, sun.y, sun.z);
    glUniform3f(im.uEye, view.position.x, view.position.y, view.position.z);
    glUniform3f(im.uSky, s.sky.r, s.sky.g, s.sky.b);
    glUniform1f(im.uGray, std::clamp(s.grayscale, 0.0f, 1.0f));
    glUniform1f(im.uUnlit, 0.0f);
    glUniform2f(im.uFog, view.farClip * 0.35f, view.farClip);

    // 1. The openings mark the stencil, drawing nothing.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    im.DrawInstances(im.disc, im.cuts);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // 2. The ground everywhere but in the openings.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    for (size_t k = 0; k < im.ground.size(); ++k) {
        im.DrawInstances(im.primitives[k], im.ground[k]);
    }
    // 3. Shafts, seen only through the openings.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    im.DrawInstances(im.shaft, im.shafts);
    im.DrawInstances(im.disc, im.bottoms);
    glDisable(GL_STENCIL_TEST);
    // 4. Rims on top of the ground, unlit so the hole's colour reads true.
    glUniform1f(im.uUnlit, 1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    im.DrawInstances(im.ring, im.rims);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUniform1f(im.uUnlit, 0.0f);
    // 5. Everything else.
    const Frustum seen(viewProj);
    im.drawnSolid = 0;
    for (size_t k = 0; k < im.solid.size(); ++k) {
        im.DrawInstances(im.primitives[k], im.solid[k], seen);
    }
    // 6. See-through objects, blended over the rest without hiding each other.
    glDepthMask(GL_FALSE);
    for (size_t k = 0; k < im.seeThrough.size(); ++k) {
        im.DrawInstances(im.primitives[k], im.seeThrough[k], seen);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    lastInstances_ = im.drawnSolid;
}

}  // namespace engine

#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/object/transform.h"
#include "engine/platform/resources.h"
#include "engine/render/detail_level.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_mesh.h"
#include "engine/render/gl_program.h"
#include "engine/render/ground_mesh.h"
#include "engine/render/mat4.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_cache.h"
#include "engine/render/particle_system.h"
#include "engine/render/pass_timer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/projection.h"
#include "engine/render/renderer_shaders.h"
#include "engine/render/scene_drawables.h"
#include "engine/render/see_through_fade.h"
#include "engine/render/shadow_casters.h"
#include "engine/render/shadow_map.h"
#include "engine/render/view_focus.h"
#include "engine/runtime.h"

namespace engine {

namespace {

constexpr int kOpeningSegments = 48;
constexpr float kRimOuter = 1.12f;  // the rim's outer radius, in opening radii
// A pictured rim reaches out to the picture's edge, and the progress ring lies around that.
constexpr float kPictureRimOuter = 1.0f / GroundOpening::kPictureHidden;
constexpr float kProgressInner = 0.9f;   // the progress ring's inner radius, in its outer radii
constexpr float kProgressOuter = 1.12f;  // the progress ring's outer radius, in rim outer radii
constexpr Color kProgressBackdrop{0.05f, 0.05f, 0.08f, 0.45f};
constexpr float kRimMaxRise = 0.25f;  // world units: thicker surfaces are not the ground's skin
constexpr float kMinOpeningRadius = 0.01f;  // world units; smaller openings (dead holes) vanish
constexpr Color kShaftColor{0.16f, 0.16f, 0.2f, 1.0f};
// An opening seen through what hides it: its rim's outer band in the rim's colour, over its
// floor dimmed to the shaft's colour, each at this alpha when fully shown.
constexpr float kOutlineInner = 0.8f;  // the band's inner radius, in rim outer radii
constexpr float kOutlineAlpha = 0.9f;
constexpr float kOutlineFloorAlpha = 0.5f;
// Only what stands this far (in opening radii) nearer the eye than the opening hides it: props on
// the rim or falling in are not drawn over.
constexpr float kOutlineMargin = 1.0f;
constexpr float kOpaque = 0.999f;       // alpha from which a renderer counts as opaque
constexpr float kSunDistance = 200.0f;  // world units from the shadowed ground up to the sun's eye
// The shadowed square's half width moves in steps of this ratio and its centre on a grid of a
// quarter of it, so the sun's view, and with it the kept map of still casters, changes only
// now and then while the camera glides.
constexpr float kShadowWidthStep = 1.15f;
constexpr float kShadowMinHalfWidth = 40.0f;  // world units
constexpr float kShadowMaxHalfWidth = 400.0f;
// Casters whose radius is under this many texels of the shadow map would darken a texel or two
// by a shade; they are left out of it.
constexpr float kShadowMinTexels = 0.5f;
// Casters settled since the kept layer was drawn, beyond which it is drawn again with them.
constexpr size_t kMaxSettledCasters = 300;

// Renderers are read this many ahead of the one being collected: they lie all over memory, and
// reading them one after the other waits on each in turn.
constexpr size_t kReadAhead = 8;

// The tiles of the shadow map's kept layer a caster under `m` may darken, from its bounding
// sphere in the sun's orthographic view `sun`, a texel wider all round for rounding.
ShadowCasters::Tiles TilesUnder(const Mat4& sun, int texels, const std::array<float, 16>& m) {
    const float r2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[4] * m[4] + m[5] * m[5] +
                     m[6] * m[6] + m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
    const float radius = 0.5f * std::sqrt(r2);
    const float texel = 2.0f / static_cast<float>(texels);
    float centre[2];
    float reach[2];
    for (int row = 0; row < 2; ++row) {
        centre[row] = sun.at(row, 0) * m[12] + sun.at(row, 1) * m[13] + sun.at(row, 2) * m[14] +
                      sun.at(row, 3);
        reach[row] =
            radius * std::sqrt(sun.at(row, 0) * sun.at(row, 0) + sun.at(row, 1) * sun.at(row, 1) +
                               sun.at(row, 2) * sun.at(row, 2)) +
            texel;
    }
    return ShadowCasters::TilesCovering(centre[0] - reach[0], centre[1] - reach[1],
                                        centre[0] + reach[0], centre[1] + reach[1]);
}

// Nearest the eye first along a world-to-clip matrix's depth: what is hidden behind something
// drawn before it fails the depth test before it is shaded, which saves most of a software
// rasteriser's time where buildings stand in front of each other. Objects at the same depth
// (the parts of one prop) keep the scene's order, so that which of two faces in one plane shows
// does not hang on what else is in view.
void SortNearFirst(std::vector<Instance>& list, const Mat4& clip) {
    const auto depth = [&clip](const Instance& i) {
        return clip.at(2, 0) * i.model[12] + clip.at(2, 1) * i.model[13] +
               clip.at(2, 2) * i.model[14];
    };
    std::stable_sort(list.begin(), list.end(), [&depth](const Instance& a, const Instance& b) {
        return depth(a) < depth(b);
    });
}

// Texels of the shadow map: enough for the window's larger side, no more.
int ShadowSizeFor(int width, int height) {
    return std::max(width, height) > 1440 ? 2048 : 1024;
}

// The sun's view of a square of ground around `focus`, `halfWidth` across each way.
Mat4 SunViewProj(Vector3 sun, Vector3 focus, float halfWidth) {
    const float reach = kSunDistance + halfWidth;
    return Mat4::Orthographic(halfWidth, 1.0f, 2.0f * reach) *
           Mat4::LookAlong(focus + sun * reach, sun * -1.0f);
}

// The sun's view for a camera: the ground the camera looks at, more of it the higher the
// camera stands, snapped so that it holds still while the camera moves a little.
Mat4 SunViewFor(const CameraView& view, Vector3 sun) {
    const Vector3 look = view.rotation * Vector3::Forward();
    const float toGround = look.y < -0.05f ? view.position.y / -look.y : 60.0f;
    const Vector3 focus = view.position + look * std::min(toGround, 400.0f);
    const float wanted =
        std::clamp(view.position.y * 2.2f, kShadowMinHalfWidth, kShadowMaxHalfWidth);
    const float steps =
        std::ceil(std::log(wanted / kShadowMinHalfWidth) / std::log(kShadowWidthStep));
    const float halfWidth = kShadowMinHalfWidth * std::pow(kShadowWidthStep, steps);
    const float grid = 0.25f * halfWidth;
    const Vector3 snapped{grid * std::round(focus.x / grid), focus.y,
                          grid * std::round(focus.z / grid)};
    // The grown square still covers the wanted one around the unsnapped focus.
    return SunViewProj(sun, snapped, halfWidth + grid);
}

// A linked program of the renderer's and the places of the uniforms it is given; -1 for those a
// program does not have, which setting then ignores.
struct Program {
    GLuint id = 0;
    GLint uViewProj = -1, uEye = -1, uSky = -1, uGray = -1, uFog = -1;
    GLint uSun = -1, uLightViewProj = -1, uShadow = -1;  // the lit program's
    GLint uPicture = -1, uPictured = -1, uArc = -1;      // the flat program's
    GLint uFocus = -1, uFocusReach = -1;                 // the see-through program's

    bool Link(const char* defines, std::string& error) {
        id = LinkProgram(shaders::kVertexShader, shaders::kFragmentShader, error, defines);
        if (!id) {
            return false;
        }
        const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        uViewProj = at("uViewProj");
        uEye = at("uEye");
        uSky = at("uSky");
        uGray = at("uGray");
        uFog = at("uFog");
        uSun = at("uSun");
        uLightViewProj = at("uLightViewProj");
        uShadow = at("uShadow");
        uPicture = at("uPicture");
        uPictured = at("uPictured");
        uArc = at("uArc");
        uFocus = at("uFocus");
        uFocusReach = at("uFocusReach");
        return true;
    }
};

// A rim drawn with a picture, or a progress ring drawn to a share of its turn: one draw each.
struct PicturedRim {
    std::string sprite;
    Instance instance;
};
struct ProgressRing {
    float share = 0.0f;
    Instance instance;
};

}  // namespace

struct Renderer::Impl {
    Program litProgram, flatProgram, seeThroughProgram, plainProgram;
    GLint uShadowLightViewProj = -1;
    GLuint shadowProgram = 0;
    ShadowMap shadowMap;
    ShadowCasters casters;
    // The sun's view the kept layer of the shadow map was drawn from; none before it was.
    bool stillValid = false;
    Mat4 stillLight;
    PassTimer timer;
    // Indexed by MeshRenderer::Mesh and detail level (a box has only the first), then the
    // opening pieces.
    std::array<std::array<GpuMesh, kDetailSegments.size()>, 3> primitives{};
    // The outlines' pieces have their own instance buffers: refilling one that a draw earlier in
    // the frame still reads can make a software rasteriser wait for it.
    GpuMesh disc, shaft, ring, picturedRing, progressRing, outlineDisc, outlineRing;
    // Sprite pictures on the GPU by name, loaded on first use; 0 for a sprite without one.
    std::map<std::string, GLuint> pictures;
    // Per frame: instances by primitive. Opaque objects are split by whether they have held
    // still (for the shadow map's kept layer), and `fresh` holds the still ones the kept layer
    // was drawn without; see-through objects are drawn last, over everything opaque, and cast
    // their shadows with what moves; ground surfaces that cannot be merged are kept apart.
    std::array<std::vector<Instance>, 3> ground, still, fresh, moving, seeThrough,
        seeThroughShadows;
    // How far each object is in the see-through look, eased from frame to frame.
    SeeThroughFades fades;
    // The opening the view is about, if any: where it is and how far its rim reaches.
    bool hasFocus = false;
    Vector3 focusCentre;
    float focusRim = 0.0f;
    // The tiles of the kept layer each of `still` lies on (none out of the sun's view), and
    // scratch for the still casters on one tile.
    std::array<std::vector<ShadowCasters::Tiles>, 3> stillTiles;
    std::array<std::vector<Instance>, 3> onTile;
    std::vector<Instance> cuts, shafts, bottoms, rims, progressBackdrops, outlineFloors,
        outlineBands;
    std::vector<PicturedRim> picturedRims;
    std::vector<ProgressRing> progressRings;
    // Scratch: the part of a list a view sees, by detail level.
    std::array<std::vector<Instance>, kDetailSegments.size()> visible;
    // Ground boxes along the world axes, merged into one mesh that is rebuilt only when they
    // change (a map turned at the start of a match).
    std::vector<GroundBox> groundBoxes, builtGroundBoxes;
    GpuMesh groundMesh;
    int drawnSolid = 0;
    SceneDrawables drawables;
    ModelCache models;  // of drawables.renderers()

    ~Impl() {
        timer.Destroy();
        for (auto& levels : primitives) {
            for (auto& p : levels) {
                Free(p);
            }
        }
        Free(groundMesh);
        Free(disc);
        Free(shaft);
        Free(ring);
        Free(picturedRing);
        Free(progressRing);
        Free(outlineDisc);
        Free(outlineRing);
        for (auto& [name, texture] : pictures) {
            glDeleteTextures(1, &texture);
        }
        for (const Program* p : {&litProgram, &flatProgram, &seeThroughProgram, &plainProgram}) {
            if (p->id) {
                glDeleteProgram(p->id);
            }
        }
        if (shadowProgram) {
            glDeleteProgram(shadowProgram);
        }
    }

    GLuint Picture(const std::string& sprite) {
        auto it = pictures.find(sprite);
        if (it != pictures.end()) {
            return it->second;
        }
        GLuint texture = 0;
        if (const auto pic = Resources::LoadPicture(sprite)) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic->width, pic->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pic->rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        pictures.emplace(sprite, texture);
        return texture;
    }

    // Rims with pictures, then progress rings over their dark backdrops; the program is in use,
    // the flat program in use.
    void DrawPicturedRimsAndRings() {
        // Flat on the ground and overlapping each other: none of them hides what comes later.
        glDepthMask(GL_FALSE);
        glUniform1i(flatProgram.uPicture, 1);
        for (const PicturedRim& r : picturedRims) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, Picture(r.sprite));
            glUniform1i(flatProgram.uPictured, 1);
            DrawInstanced(picturedRing, std::vector<Instance>{r.instance});
        }
        glUniform1i(flatProgram.uPictured, 0);
        glActiveTexture(GL_TEXTURE0);
        DrawInstanced(progressRing, progressBackdrops);
        for (const ProgressRing& r : progressRings) {
            if (r.share <= 0.0f) {
                continue;
            }
            glUniform1f(flatProgram.uArc, r.share);
            DrawInstanced(progressRing, std::vector<Instance>{r.instance});
        }
        glUniform1f(flatProgram.uArc, -1.0f);
        glDepthMask(GL_TRUE);
    }

    void UpdateGroundMesh() {
        const auto same = [](const GroundBox& a, const GroundBox& b) {
            return a.min == b.min && a.max == b.max && a.color == b.color;
        };
        if (groundMesh.vao && groundBoxes.size() == builtGroundBoxes.size() &&
            std::equal(groundBoxes.begin(), groundBoxes.end(), builtGroundBoxes.begin(), same)) {
            return;
        }
        Free(groundMesh);
        groundMesh = UploadWorldMesh(BuildGroundMesh(groundBoxes));
        builtGroundBoxes = groundBoxes;
    }

    void DrawCasters(const std::array<std::vector<Instance>, 3>& lists, const Frustum& sunView,
                     const DetailScale& detail) {
        for (size_t k = 0; k < lists.size(); ++k) {
            DrawVisible(k, {&lists[k]}, sunView, detail, kShadowMinTexels);
        }
    }

    // A tile of the kept layer is drawn again when one of its casters has moved or gone; the
    // whole layer when the sun's view has changed, or so many casters have settled since that
    // drawing them every frame costs more than drawing the layer again.
    void DrawShadowMap(const Mat4& lightViewProj) {
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(uShadowLightViewProj, 1, GL_FALSE, lightViewProj.m.data());
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        const Frustum sunView(lightViewProj);
        const DetailScale detail(lightViewProj, shadowMap.size());
        size_t settled = 0;
        for (const auto& list : fresh) {
            settled += list.size();
        }
        const bool whole =
            !stillValid || stillLight.m != lightViewProj.m || settled > kMaxSettledCasters;
        const ShadowCasters::Tiles stale = whole ? ShadowCasters::kAllTiles : casters.StaleTiles();
        if (stale == ShadowCasters::kAllTiles) {
            shadowMap.BeginStill();
            DrawCasters(still, sunView, detail);
        } else if (stale != 0) {
            shadowMap.BeginStillTiles();
            DrawStaleTiles(stale, sunView, detail);
        }
        if (stale != 0) {
            casters.MarkKept(stale);
            stillValid = true;
            stillLight = lightViewProj;
        }
        shadowMap.BeginLive();
        DrawCasters(moving, sunView, detail);
        DrawCasters(seeThroughShadows, sunView, detail);
        // Settled casters on tiles that were not drawn again are not in the kept layer yet.
        if (stale != ShadowCasters::kAllTiles) {
            DrawCasters(fresh, sunView, detail);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Each stale tile of the kept layer cleared and drawn again from the still casters on it,
    // the rest left as they are: the same depths a drawing of the whole layer gives there.
    void DrawStaleTiles(ShadowCasters::Tiles stale, const Frustum& sunView,
                        const DetailScale& detail) {
        const int side = shadowMap.size() / ShadowCasters::kTileSide;
        glEnable(GL_SCISSOR_TEST);
        for (int t = 0; t < ShadowCasters::kTileSide * ShadowCasters::kTileSide; ++t) {
            const ShadowCasters::Tiles bit = ShadowCasters::Tiles{1} << t;
            if ((stale & bit) == 0) {
                continue;
            }
            glScissor((t % ShadowCasters::kTileSide) * side, (t / ShadowCasters::kTileSide) * side,
                      side, side);
            glClear(GL_DEPTH_BUFFER_BIT);
            for (size_t k = 0; k < still.size(); ++k) {
                onTile[k].clear();
                for (size_t i = 0; i < still[k].size(); ++i) {
                    if (stillTiles[k][i] & bit) {
                        onTile[k].push_back(still[k][i]);
                    }
                }
            }
            DrawCasters(onTile, sunView, detail);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // Only what `view` can see of `lists`, each at the detail its size there calls for, none
    // under `minRadius` pixels, and with a clip matrix `nearFirst`, nearest first.
    void DrawVisible(size_t kind, std::initializer_list<const std::vector<Instance>*> lists,
                     const Frustum& view, const DetailScale& detail, float minRadius = 0.0f,
                     const Mat4* nearFirst = nullptr) {
        for (auto& v : visible) {
            v.clear();
        }
        const bool round = kind != static_cast<size_t>(MeshRenderer::Mesh::Box);
        for (const std::vector<Instance>* all : lists) {
            for (const Instance& i : *all) {
                if (!view.SeesBox(i.model)) {
                    continue;
                }
                const float radius = detail.PixelRadius(i.model);
                if (radius < minRadius) {
                    continue;
                }
                visible[round ? static_cast<size_t>(DetailLevel(radius)) : 0].push_back(i);
            }
        }
        for (size_t level = 0; level < visible.size(); ++level) {
            if (nearFirst) {
                SortNearFirst(visible[level], *nearFirst);
            }
            DrawInstanced(primitives[kind][level], visible[level]);
            drawnSolid += static_cast<int>(visible[level].size());
        }
    }

    void Clear() {
        for (auto* lists : {&ground, &still, &fresh, &moving, &seeThrough, &seeThroughShadows}) {
            for (auto& v : *lists) {
                v.clear();
            }
        }
        for (auto& v : stillTiles) {
            v.clear();
        }
        groundBoxes.clear();
        cuts.clear();
        shafts.clear();
        bottoms.clear();
        rims.clear();
        progressBackdrops.clear();
        picturedRims.clear();
        progressRings.clear();
        outlineFloors.clear();
        outlineBands.clear();
        hasFocus = false;
    }

    void Collect(const Runtime& rt, const Mat4& lightViewProj, Vector3 eye) {
        const Frustum sunView(lightViewProj);
        Clear();
        if (drawables.Refresh(rt)) {
            models.Match(drawables.renderers(), drawables.transforms());
        }
        casters.BeginFrame();
        fades.BeginFrame(rt.clock().unscaledDeltaTime);
        const std::vector<const MeshRenderer*>& renderers = drawables.renderers();
        for (size_t i = 0; i < renderers.size(); ++i) {
            if (i + 2 * kReadAhead < renderers.size()) {
                models.Prefetch(i + 2 * kReadAhead);
            }
            if (i + kReadAhead < renderers.size()) {
                models.PrefetchMoved(i + kReadAhead);
            }
            const MeshRenderer* r = renderers[i];
            const auto kind = static_cast<size_t>(r->mesh);
            if (kind >= still.size()) {
                continue;
            }
            const Mat4& model = models.Model(i);
            const Instance instance = MakeInstance(model, r->color, r->receiveShadows);
            SeeThroughFades::Look look;
            const bool wanted = r->color.a < kOpaque;
            if (!r->cutByOpenings && (wanted || !fades.empty())) {
                look = fades.Visit(r, wanted, r->color.a);
            }
            if (r->cutByOpenings) {
                // The merged ground is shadowed all over; a surface that is not keeps apart.
                if (r->mesh == MeshRenderer::Mesh::Box && r->receiveShadows) {
                    if (auto box = AxisAlignedBox(model, r->color)) {
                        groundBoxes.push_back(*box);
                        continue;
                    }
                }
                ground[kind].push_back(instance);
            } else if (look.seeThrough) {
                Color c = r->color;
                c.a = look.alpha;
                seeThrough[kind].push_back(MakeInstance(model, c, r->receiveShadows));
                seeThroughShadows[kind].push_back(instance);
            } else {
                const bool inSun = sunView.SeesBox(model.m);
                const ShadowCasters::Tiles tiles =
                    inSun ? TilesUnder(lightViewProj, shadowMap.size(), model.m) : 0;
                const ShadowCasters::State state = casters.Record(r, model.m, inSun, tiles);
                if (state == ShadowCasters::State::Moving) {
                    moving[kind].push_back(instance);
                    continue;
                }
                still[kind].push_back(instance);
                stillTiles[kind].push_back(tiles);
                if (state == ShadowCasters::State::Still && inSun) {
                    fresh[kind].push_back(instance);
                }
            }
        }
        // Particles move every frame: they belong with what moves in the shadow map.
        auto& cubes = moving[static_cast<size_t>(MeshRenderer::Mesh::Box)];
        for (const ParticleSystem* ps : drawables.particleSystems()) {
            for (const ParticleSystem::Particle& p : ps->particles()) {
                const float s = ParticleSystem::DrawnSize(p);
                // Tumbling as they fly reads as debris rather than a swarm of aligned boxes.
                const Quaternion spin = Quaternion::Euler(p.age * 400.0f, p.age * 250.0f, 0.0f);
                cubes.push_back(MakeInstance(Mat4::TRS(p.position, spin, {s, s, s}), p.color));
            }
        }
        for (const GroundOpening* o : drawables.openings()) {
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
            const bool pictured = !o->rimSprite.empty() && Picture(o->rimSprite) != 0;
            const float outer = radius * (pictured ? kPictureRimOuter : kRimOuter);
            // The rim lies on whatever street or pavement the hole stands on, else that surface
            // would hide it; the polygon offset alone cannot lift it a few centimetres.
            const Vector3 flat{
                p.x, GroundTopUnder(groundBoxes, p, outer * kProgressOuter, kRimMaxRise), p.z};
            const Instance rim =
                MakeInstance(Mat4::TRS(flat, none, {outer, 1, outer}), o->rimColor);
            if (pictured) {
                picturedRims.push_back({o->rimSprite, rim});
            } else {
                rims.push_back(rim);
            }
            if (o->outline > 0.0f) {
                // Shrunk towards the eye, the outline covers the same pixels but lies nearer.
                const float away = (flat - eye).Magnitude();
                const float s =
                    std::max(0.1f, 1.0f - kOutlineMargin * radius / std::max(away, 1e-3f));
                const Mat4 nearer = Mat4::TRS(eye * (1.0f - s), none, {s, s, s});
                const float a = std::min(o->outline, 1.0f);
                outlineFloors.push_back(MakeInstance(
                    nearer * Mat4::TRS(flat, none, {radius, 1, radius}),
                    Color{kShaftColor.r, kShaftColor.g, kShaftColor.b, kOutlineFloorAlpha * a}));
                outlineBands.push_back(MakeInstance(
                    nearer * Mat4::TRS(flat, none, {outer, 1, outer}),
                    Color{o->rimColor.r, o->rimColor.g, o->rimColor.b, kOutlineAlpha * a}));
            }
            if (o->focus && !hasFocus) {
                hasFocus = true;
                focusCentre = flat;
                focusRim = outer;
            }
            if (o->progress >= 0.0f) {
                const float ringOuter = outer * kProgressOuter;
                const Mat4 model = Mat4::TRS(flat, none, {ringOuter, 1, ringOuter});
                progressBackdrops.push_back(MakeInstance(model, kProgressBackdrop));
                progressRings.push_back(
                    {std::min(o->progress, 1.0f), MakeInstance(model, o->progressColor)});
            }
        }
        fades.EndFrame();
    }
};

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->impl_ = std::make_unique<Impl>();
    Impl& im = *r->impl_;
    if (!im.litProgram.Link(shaders::kLitDefines, error) ||
        !im.flatProgram.Link(shaders::kFlatDefines, error) ||
        !im.seeThroughProgram.Link(shaders::kSeeThroughDefines, error) ||
        !im.plainProgram.Link(shaders::kPlainDefines, error)) {
        return nullptr;
    }
    im.shadowProgram =
        LinkProgram(shaders::kShadowVertexShader, shaders::kShadowFragmentShader, error);
    if (!im.shadowProgram) {
        return nullptr;
    }
    if (!im.shadowMap.Create(ShadowSizeFor(0, 0), error)) {
        return nullptr;
    }
    im.uShadowLightViewProj = glGetUniformLocation(im.shadowProgram, "uLightViewProj");
    im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Box)][0] = UploadInstanced(BoxMesh());
    for (size_t level = 0; level < kDetailSegments.size(); ++level) {
        const int segments = kDetailSegments[level];
        im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Cylinder)][level] =
            UploadInstanced(CylinderMesh(segments));
        im.primitives[static_cast<size_t>(MeshRenderer::Mesh::Sphere)][level] =
            UploadInstanced(SphereMesh(segments / 2, segments));
    }
    im.disc = UploadInstanced(DiscMesh(kOpeningSegments));
    im.shaft = UploadInstanced(ShaftMesh(kOpeningSegments));
    im.ring = UploadInstanced(RingMesh(kOpeningSegments, 1.0f / kRimOuter));
    im.picturedRing = UploadInstanced(RingMesh(kOpeningSegments, GroundOpening::kPictureHidden));
    im.progressRing = UploadInstanced(RingMesh(kOpeningSegments, kProgressInner));
    im.outlineDisc = UploadInstanced(DiscMesh(kOpeningSegments));
    im.outlineRing = UploadInstanced(RingMesh(kOpeningSegments, kOutlineInner));
    im.timer.Create();
    return r;
}

Renderer::~Renderer() = default;

unsigned Renderer::PictureTexture(const std::string& sprite) {
    return impl_->Picture(sprite);
}

void Renderer::Draw(const Runtime& rt, const CameraView& view, const RenderSettings& s, int width,
                    int height) {
    Impl& im = *impl_;
    const int shadowSize = ShadowSizeFor(width, height);
    if (im.shadowMap.size() != shadowSize) {
        std::string error;
        im.shadowMap.Create(shadowSize, error);
        im.stillValid = false;
    }
    const Vector3 sun = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
    const Mat4 lightViewProj = SunViewFor(view, sun);
    im.Collect(rt, lightViewProj, view.position);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Faces turned away are not drawn. Every primitive winds its faces one way seen from the
    // side it faces, which in this left-handed world is clockwise on the screen; the shafts,
    // seen from within, draw both sides.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    im.timer.Stamp(PassTimer::kStart);
    im.DrawShadowMap(lightViewProj);
    im.timer.Stamp(PassTimer::kShadow);
    // A software rasteriser starts on what it has been given only when flushed: the shadow map
    // is drawn while the picture is still being handed over.
    glFlush();

    glViewport(0, 0, width, height);
    glClearColor(s.sky.r, s.sky.g, s.sky.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const Mat4 viewProj = ViewProjection(view, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, im.shadowMap.texture());
    for (const Program* p :
         {&im.flatProgram, &im.litProgram, &im.seeThroughProgram, &im.plainProgram}) {
        glUseProgram(p->id);
        glUniformMatrix4fv(p->uLightViewProj, 1, GL_FALSE, lightViewProj.m.data());
        glUniform1i(p->uShadow, 0);
        // The pictures' unit, never the shadow map's: WebGL refuses a draw whose plain sampler
        // is left on the unit of a depth texture that compares.
        glUniform1i(p->uPicture, 1);
        glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, viewProj.m.data());
        glUniform3f(p->uSun, sun.x, sun.y, sun.z);
        glUniform3f(p->uEye, view.position.x, view.position.y, view.position.z);
        glUniform3f(p->uSky, s.sky.r, s.sky.g, s.sky.b);
        glUniform1f(p->uGray, std::clamp(s.grayscale, 0.0f, 1.0f));
        glUniform1i(p->uPictured, 0);
        glUniform1f(p->uArc, -1.0f);
        glUniform2f(p->uFog, view.farClip * 0.35f, view.farClip);
    }

    // 1. Every opaque object first, so the depth test spares the ground they stand on the cost
    // of being shaded and then drawn over.
    glUseProgram(im.litProgram.id);
    const Frustum seen(viewProj);
    const DetailScale detail(viewProj, height);
    im.drawnSolid = 0;
    for (size_t k = 0; k < im.still.size(); ++k) {
        im.DrawVisible(k, {&im.still[k], &im.moving[k]}, seen, detail, 0.0f, &viewProj);
        // Each kind is drawn while the next is handed over (the buildings, mostly boxes, while
        // the round props, which have the most corners, are).
        glFlush();
    }
    im.timer.Stamp(PassTimer::kProps);
    // 2. The openings mark the stencil, drawing nothing.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    DrawInstanced(im.disc, im.cuts);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // 3. The ground everywhere but in the openings: one merged mesh, then whatever would not
    // merge.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    im.UpdateGroundMesh();
    DrawWorldMesh(im.groundMesh);
    for (size_t k = 0; k < im.ground.size(); ++k) {
        DrawInstanced(im.primitives[k][0], im.ground[k]);
    }
    // 4. Shafts, seen only through the openings.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glDisable(GL_CULL_FACE);
    DrawInstanced(im.shaft, im.shafts);
    glEnable(GL_CULL_FACE);
    DrawInstanced(im.disc, im.bottoms);
    glDisable(GL_STENCIL_TEST);
    // 5. Rims on top of the ground, unlit so the hole's colour reads true.
    glUseProgram(im.flatProgram.id);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    DrawInstanced(im.ring, im.rims);
    im.DrawPicturedRimsAndRings();
    // 6. Openings that ask for it, only where something solid stands well in front of them.
    if (!im.outlineBands.empty()) {
        glUseProgram(im.plainProgram.id);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        DrawInstanced(im.outlineDisc, im.outlineFloors);
        DrawInstanced(im.outlineRing, im.outlineBands);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    im.timer.Stamp(PassTimer::kGround);
    // 7. Objects in the see-through look, nearest first and each hiding what lies behind it, so
    // that only the nearest surface is blended over the rest and nothing piles up into a haze.
    glUseProgram(im.seeThroughProgram.id);
    const ViewFocus focus =
        im.hasFocus ? ViewFocus::Around(view, viewProj, width, height, im.focusCentre, im.focusRim)
                    : ViewFocus{};
    glUniform4f(im.seeThroughProgram.uFocus, focus.x, focus.y, focus.depth, focus.radius);
    glUniform2f(im.seeThroughProgram.uFocusReach, focus.distance, ViewFocus::kSoftEdge);
    for (size_t k = 0; k < im.seeThrough.size(); ++k) {
        im.DrawVisible(k, {&im.seeThrough[k]}, seen, detail, 0.0f, &viewProj);
    }
    glUseProgram(im.litProgram.id);
    glDisable(GL_CULL_FACE);
    im.timer.Stamp(PassTimer::kSeeThrough);
    im.timer.EndFrame(passTimes_);
    glBindVertexArray(0);
    glUseProgram(0);
    lastInstances_ = im.drawnSolid;
}

}  // namespace engine

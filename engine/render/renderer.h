// Renderer: draws the active scene with OpenGL 3.3 from one camera view: every MeshRenderer as
// a lit, instanced primitive (those in the see-through look eased in and out of it), and every
// GroundOpening as a cut through the ground it lies on with a dark shaft below and a coloured
// rim, outlined through what hides it when it asks to be. Needs a current GL context; absent in
// headless runs.
#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Runtime;

// Where the picture is taken from. The view looks along rotation * forward (+z).
struct CameraView {
    Vector3 position{0, 20, -20};
    Quaternion rotation = Quaternion::Euler(45, 0, 0);
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height when orthographic, world units
};

// GPU time of the last frame whose timings are ready, by pass, in milliseconds (GL timestamp
// queries; all zero where the driver has none). Read a frame late so that drawing never waits.
struct RenderPassTimes {
    double shadow = 0.0;      // the sun's depth map
    double ground = 0.0;      // ground, openings, shafts and rims
    double props = 0.0;       // every opaque object
    double seeThrough = 0.0;  // blended objects
    double total = 0.0;
    bool valid = false;
};

struct RenderSettings {
    Color sky{0.55f, 0.75f, 0.92f, 1.0f};
    float grayscale = 0.0f;  // 0 the picture as it is, 1 all in shades of grey
};

class Renderer {
  public:
    // Compiles the shaders and builds the primitive meshes; null and `error` set on failure.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the current framebuffer of `width` x `height` pixels.
    void Draw(const Runtime& rt, const CameraView& view, const RenderSettings& settings, int width,
              int height);

    // The GL texture of a sprite's picture (loaded once from the resource store), or 0 when the
    // sprite has none; for drawing pictures elsewhere in the same context.
    unsigned PictureTexture(const std::string& sprite);

    // Objects (not ground surfaces or openings) the last Draw found in view and drew.
    int lastInstanceCount() const { return lastInstances_; }
    const RenderPassTimes& passTimes() const { return passTimes_; }

  private:
    Renderer() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lastInstances_ = 0;
    RenderPassTimes passTimes_;
};

}  // namespace engine

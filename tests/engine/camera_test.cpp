// Where a world point lands in a camera's view follows every change of the camera's pose, its
// projection and the screen, though the camera keeps the matrix of its last view.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/projection.h"
#include "engine/runtime.h"

using namespace engine;

namespace {

// The viewport point worked out from the camera's view afresh.
Vector3 Fresh(const Camera& cam, Vector3 world) {
    const CameraView v = cam.View();
    const auto clip = ToClip(ViewProjection(v, cam.pixelWidth(), cam.pixelHeight()), world);
    const float depth = Vector3::Dot(world - v.position, v.rotation * Vector3::Forward());
    const float w = std::fabs(clip[3]) < 1e-6f ? 1e-6f : clip[3];
    return {clip[0] / w * 0.5f + 0.5f, clip[1] / w * 0.5f + 0.5f, depth};
}

}  // namespace

TEST(Camera, ViewportPointsFollowEveryChangeOfTheView) {
    Runtime rt;
    Screen::Set(720, 1280);
    GameObject* go = rt.CreateObject("Camera");
    auto* cam = go->AddComponent<Camera>();
    go->transform().SetPosition({0, 20, -20});
    go->transform().SetRotation(Quaternion::Euler(45, 0, 0));
    const Vector3 point{3, 0, 4};
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"moved",
         [&] {
             go->transform().SetPosition({1, 25, -18});
         }},
        {"turned", [&] { go->transform().SetRotation(Quaternion::Euler(50, 10, 0)); }},
        {"wider", [&] { cam->fieldOfView = 75.0f; }},
        {"nearer clip", [&] { cam->nearClip = 0.1f; }},
        {"farther clip", [&] { cam->farClip = 500.0f; }},
        {"screen resized", [] { Screen::Set(1280, 720); }},
        {"half the screen", [&] { cam->rect.width = 0.5f; }},
        {"orthographic", [&] { cam->orthographic = true; }},
        {"larger", [&] { cam->orthographicSize = 12.0f; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const Vector3 got = cam->WorldToViewportPoint(point);
        const Vector3 want = Fresh(*cam, point);
        EXPECT_EQ(std::vector<float>({want.x, want.y, want.z}),
                  std::vector<float>({got.x, got.y, got.z}))
            << what;
    }
}

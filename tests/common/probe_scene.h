// The renderer test's fixed scene, shared by the drawing child process and the test that reads
// its picture: a grass ground with one opening at the origin, a blue box beside the opening and
// a grey box sunk halfway into the ground, seen from above and behind.
#pragma once

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"

namespace testing_support {

struct ProbeScene {
    static constexpr engine::Color kGrass{0.2f, 0.8f, 0.2f, 1.0f};
    static constexpr engine::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
    static constexpr engine::Color kRim{0.9f, 0.1f, 0.1f, 1.0f};
    static constexpr engine::Color kProgress{0.1f, 0.9f, 0.1f, 1.0f};
    static constexpr engine::Vector3 kOpening{0, 0, 0};
    static constexpr float kOpeningRadius = 3.0f;
    static constexpr engine::Vector3 kBlueBox{7, 1, 0};
    static constexpr engine::Vector3 kSunkBox{-7, 0, 4};
    // Where the blue box is moved to once it has held still.
    static constexpr engine::Vector3 kMovedBlueBox{4, 1, 6};
    // Far props, small on the picture: a box, a cylinder and a sphere in a row.
    static constexpr engine::Color kFar{0.9f, 0.9f, 0.1f, 1.0f};
    static constexpr engine::Vector3 kFarRow{-3, 0.5f, 32};
    static constexpr float kFarSpacing = 3.0f;
    // A wide wall between the camera and the opening, high enough to hide all but its far rim.
    static constexpr engine::Color kWall{0.85f, 0.85f, 0.8f, 1.0f};
    static constexpr engine::Vector3 kWallCentre{0, 4, -6};
    static constexpr engine::Vector3 kWallSize{30, 8, 1};
    static constexpr float kSeeThroughAlpha = 0.2f;
};

inline engine::CameraView ProbeCamera() {
    engine::CameraView v;
    v.position = {0, 18, -16};
    v.rotation = engine::Quaternion::Euler(48, 0, 0);
    v.fieldOfView = 60.0f;
    return v;
}

inline void BuildProbeScene(engine::Runtime& rt) {
    engine::GameObject* ground = rt.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    auto* g = ground->AddComponent<engine::MeshRenderer>();
    g->size = {200, 1, 200};
    g->color = ProbeScene::kGrass;
    g->cutByOpenings = true;

    // The opening's radius comes from its object's scale, as a hole's content is scaled.
    engine::GameObject* opening = rt.CreateObject("Opening");
    opening->transform().SetPosition(ProbeScene::kOpening);
    opening->transform().SetLocalScale(
        {2 * ProbeScene::kOpeningRadius, 1, 2 * ProbeScene::kOpeningRadius});
    auto* o = opening->AddComponent<engine::GroundOpening>();
    o->radius = 0.5f;
    o->rimColor = ProbeScene::kRim;

    engine::GameObject* box = rt.CreateObject("Blue");
    box->transform().SetPosition(ProbeScene::kBlueBox);
    auto* b = box->AddComponent<engine::MeshRenderer>();
    b->size = {2, 2, 2};
    b->color = ProbeScene::kBlue;

    engine::GameObject* sunk = rt.CreateObject("Sunk");
    sunk->transform().SetPosition(ProbeScene::kSunkBox);
    auto* s = sunk->AddComponent<engine::MeshRenderer>();
    s->mesh = engine::MeshRenderer::Mesh::Sphere;
    s->size = {3, 3, 3};
    s->color = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    rt.RunFrames(1, 0.02f);
}

inline void AddFarProps(engine::Runtime& rt) {
    const engine::MeshRenderer::Mesh meshes[] = {engine::MeshRenderer::Mesh::Box,
                                                 engine::MeshRenderer::Mesh::Cylinder,
                                                 engine::MeshRenderer::Mesh::Sphere};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = rt.CreateObject("Far");
        go->transform().SetPosition(ProbeScene::kFarRow +
                                    engine::Vector3{ProbeScene::kFarSpacing * i, 0, 0});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = meshes[i];
        r->color = ProbeScene::kFar;
    }
    rt.RunFrames(1, 0.02f);
}

// The wall, solid or in the see-through look; the opening asks to be outlined through what
// hides it, and is the view's focus.
inline void AddWall(engine::Runtime& rt, bool seeThrough) {
    engine::GameObject* wall = rt.CreateObject("Wall");
    wall->transform().SetPosition(ProbeScene::kWallCentre);
    auto* w = wall->AddComponent<engine::MeshRenderer>();
    w->size = ProbeScene::kWallSize;
    w->color = ProbeScene::kWall;
    if (seeThrough) {
        w->color.a = ProbeScene::kSeeThroughAlpha;
    }
    auto* o = rt.FindObjectOfType<engine::GroundOpening>();
    o->outline = 1.0f;
    o->focus = true;
    rt.RunFrames(1, 0.02f);
}

}  // namespace testing_support

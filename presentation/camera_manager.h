// CameraManager: the match's camera rig. From the match's events it hands the player's hole to
// the main camera's SmoothFollow, passes the hole's size changes on as the follow distances, and
// fades the picture to grey and back around a death; it keeps the overhead camera `subCamera` 20
// units straight above the hole (the off-screen arrows read their positions through it when a
// hole lies behind the player).
//
// For the arrows: CameraManager::Instance()->subCamera is an engine::Camera (orthographic,
// looking straight down, as the match scene configures it); call its WorldToViewportPoint.
// The main camera is engine::Camera::main(), its follow component lookat.
#pragma once

#include "core/match_events.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/grayscale_effect.h"
#include "engine/scene/scene_instance.h"
#include "engine/tween/tween.h"
#include "presentation/smooth_follow.h"

namespace sinkhole {

class CameraManager : public engine::Component {
  public:
    static constexpr float kSubCameraHeight = 20.0f;  // world units above the target
    static constexpr float kGrayscaleFade = 0.3f;     // seconds

    static CameraManager* Instance() { return engine::SceneInstance<CameraManager>::Get(); }

    // Scene-configured.
    engine::ObjectRef<SmoothFollow> lookat;
    engine::ObjectRef<engine::Camera> subCamera;
    engine::ObjectRef<engine::GrayscaleEffect> grayscale;

    // Run-time.
    engine::ObjectRef<engine::Transform> target;
    engine::TweenHandle grayscaleTween;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // A none target keeps whatever the follow component already follows.
    void SetTarget(engine::Transform* t);
    void SetTarget(engine::Transform& t) { SetTarget(&t); }
    // The size level's two camera values; see SmoothFollow for why the names cross over.
    void SetDistance(float height, float distance);
    void ToggleGrayscale(bool s);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void OnMatchEvent(const MatchEvent& event);
    MatchEvents::Subscription _events;
};

}  // namespace sinkhole

/*
 * Steers two cameras from one target: SetTarget stores it and hands it to the follow component,
 * and LateUpdate reads the stored one to place the overhead camera. Every scene reference is
 * checked before use, so a rig with parts left out does less.
 */
#include "presentation/camera_manager.h"

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/tween/tween_helpers.h"

namespace sinkhole {

void CameraManager::Awake() {
    engine::SceneInstance<CameraManager>::Set(this);
    if (engine::GrayscaleEffect* g = grayscale.Get()) {
        // The effect starts disabled; ToggleGrayscale enables it when a fade to grey begins.
        g->SetEnabled(false);
    }
}

void CameraManager::LateUpdate() {
    if (!target) {
        return;
    }
    if (engine::Camera* sub = subCamera.Get()) {
        sub->transform().SetPosition(target->position() + engine::Vector3::Up() * kSubCameraHeight);
    }
}

void CameraManager::SetTarget(engine::Transform* t) {
    // Stored even when null, which makes LateUpdate leave the overhead camera where it stands.
    target.Reset(t);
    if (t) {
        if (SmoothFollow* follow = lookat.Get()) {
            follow->target.Reset(t);
        }
    }
}

void CameraManager::SetDistance(float height, float distance) {
    if (SmoothFollow* follow = lookat.Get()) {
        follow->SetDistance(distance);
        follow->SetHeight(height);
    }
}

void CameraManager::ToggleGrayscale(bool s) {
    // Comes first, as a fade still running would write the same amount as the new one.
    grayscaleTween.Kill();
    engine::GrayscaleEffect* g = grayscale.Get();
    if (!g) {
        return;
    }
    auto get = [g] { return g->amount; };
    auto set = [g](float v) { g->amount = v; };
    if (s) {
        g->SetEnabled(true);
        g->amount = 0.0f;
        grayscaleTween = engine::DOFloat(*g, "amount", get, set, 1.0f, kGrayscaleFade);
    } else {
        // Starts from full grey, whatever an interrupted fade had reached.
        g->amount = 1.0f;
        grayscaleTween =
            engine::DOFloat(*g, "amount", get, set, 0.0f, kGrayscaleFade).OnComplete([g] {
                // Switched off only at the end, or the fade back would not be seen.
                g->SetEnabled(false);
            });
    }
}

void CameraManager::VisitFields(engine::FieldVisitor& v) {
    v.Ref("lookat", lookat);
    v.Ref("subCamera", subCamera);
    v.Ref("grayscale", grayscale);
}

}  // namespace sinkhole

/*
 * Turns match events into camera changes. Awake subscribes under the Camera role, and OnMatchEvent
 * passes the events it handles to SetTarget, SetDistance or ToggleGrayscale. The target is kept
 * twice: here for LateUpdate, which moves the overhead camera, and in the SmoothFollow. The
 * subscription's callback holds this object's pointer, so OnDestroy has to release it.
 */
#include "presentation/camera_manager.h"

#include "core/hole.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/tween/tween_helpers.h"

namespace sinkhole {

void CameraManager::Awake() {
    engine::SceneInstance<CameraManager>::Set(this);
    _events = MatchEvents::Current().Subscribe(MatchEvents::Role::Camera,
                                               [this](const MatchEvent& e) { OnMatchEvent(e); });
    if (engine::GrayscaleEffect* g = grayscale.Get()) {
        g->SetEnabled(false);
    }
}

void CameraManager::OnDestroy() {
    _events.Reset();
}

void CameraManager::OnMatchEvent(const MatchEvent& event) {
    namespace ev = match_event;
    using engine::mathf::LerpUnclamped;
    std::visit(MatchEventVisitor{
                   [this](const ev::PlayerHoleStarting& e) { SetTarget(e.hole.transform()); },
                   [this](const ev::HoleResized& e) {
                       if (e.hole.isLocalPlayer) {
                           const float a = Hole::LevelParameter(e.hole.Size());
                           // At a = 0 the height is 13 and the distance 16, at 0.5 they are 94 and
                           // 73, at 1 they are 175 and 130. Nothing is clamped, so a parameter
                           // above 1 moves the camera out further still.
                           SetDistance(LerpUnclamped(13.0f, 175.0f, a),
                                       LerpUnclamped(16.0f, 130.0f, a));
                       }
                   },
                   [this](const ev::PlayerEaten&) { ToggleGrayscale(true); },
                   [this](const ev::PlayerAlive&) { ToggleGrayscale(false); },
                   [](const auto&) {},
               },
               event);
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
    // Null clears the target here, and LateUpdate then leaves the overhead camera where it is.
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
    // The running fade must end first: otherwise two tweens would write the amount at once, and an
    // old fade back could switch the effect off during a new fade to grey.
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
        // Starts from full grey whatever the amount is now. The effect is switched off only on
        // completion, so the fade back stays visible.
        g->amount = 1.0f;
        grayscaleTween =
            engine::DOFloat(*g, "amount", get, set, 0.0f, kGrayscaleFade).OnComplete([g] {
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

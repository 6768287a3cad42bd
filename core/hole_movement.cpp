// Movement of the player's own hole under the joystick axes: the heading follows the input in
// every state of the match; the hole moves only while the match runs, sliding along walls.
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/maths.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/time/time.h"

namespace sinkhole {

using engine::Vector3;

namespace {
// Below this squared length the projected movement counts as blocked.
constexpr float kBlockedSqr = 1e-11f;
}  // namespace

void Hole::FixedUpdate() {
    if (!isLocalPlayer) {
        return;
    }
    const float h = engine::Input::Axis("Horizontal");
    const float v = engine::Input::Axis("Vertical");
    const Vector3 input{h, 0.0f, v};
    engine::Transform* heading = references.holeTransform.Get();
    if ((h != 0.0f || v != 0.0f) && heading) {
        heading->SetRotation(engine::Quaternion::Euler(0, Maths::Vector2ToAngle({-h, v}), 0));
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->HasGameStarted() || gm->HasGameEnded()) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    Vector3 m = input * (dt * references.sensitivity);
    float r = 0.0f;
    if (_isDead) {
        r = engine::mathf::LerpUnclamped(2.0f, 40.0f, LevelParameter(_size));
    } else if (engine::Transform* content = references.contentTransform.Get()) {
        r = content->localScale().x * 0.4f;
    }
    const Vector3 origin = heading ? heading->position() : transform().position();
    const Vector3 forward = heading ? heading->forward() : transform().forward();
    translationRaycasts = engine::Physics::SphereCastAll(origin, r, forward, m.Magnitude() * _speed,
                                                         references.wallLayer);
    for (const engine::RaycastHit& hit : translationRaycasts) {
        // The hole slides along a wall on the ground. A contact on a wall's edge has a normal that
        // leans up or down, and sliding along that would sink the hole below the wall or lift it
        // over, out of the arena; only its level part counts.
        // A wall the hole already overlaps (it grew into it) holds back only the part of the
        // move that goes into it: a slanted push away takes the hole off the wall instead of
        // sliding it along the wall for good. A wall met ahead always faces the move.
        const Vector3 level{hit.normal.x, 0.0f, hit.normal.z};
        if (level.SqrMagnitude() > 0.0f && Vector3::Dot(m, level) < 0.0f) {
            m = Vector3::ProjectOnPlane(m, level.Normalized());
        }
    }
    transform().Translate(m * _speed);
    if (input.SqrMagnitude() > 0.0f && m.SqrMagnitude() < kBlockedSqr) {
        if (!engine::Physics::Raycast(origin, forward, r, references.wallLayer)) {
            transform().Translate(input * (dt * references.sensitivity));
        }
    }
}

}  // namespace sinkhole

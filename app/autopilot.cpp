#include "app/autopilot.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/autopilot_walls.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/math/random.h"
#include "engine/platform/input.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

namespace sinkhole {

using engine::Vector3;

namespace {
// How far beyond a bigger hole's rim the autopilot keeps away, in world units.
constexpr float kDangerMargin = 6.0f;
// Progress below this distance over one check interval means the hole is stuck.
constexpr float kStuckDistance = 0.5f;
constexpr double kCheckSeconds = 1.0;
constexpr double kEscapeSeconds = 1.2;
// An object whose origin is this far below the ground is falling (objects stand with their
// origin on the ground or above it).
constexpr float kFallingBelowY = -0.5f;
// Relative margin of the quick distance test in the target search.
constexpr double kScoreMargin = 1.001;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

namespace {
constexpr std::uint64_t kAutopilotStream = 0x2f6b1d9e83c4a507ULL;
}  // namespace

Autopilot::Autopilot(unsigned long long seed) : random_(seed, kAutopilotStream) {}

void Autopilot::Steer(engine::Input& input) {
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    GameManager* gm = GameManager::Instance();
    Hole* me = gm ? gm->CurrentHole() : nullptr;
    if (!gm || !me || !gm->HasGameStarted() || gm->HasGameEnded()) {
        return;
    }
    const double now = engine::Runtime::Get().clock().time;
    const Vector3 pos = me->transform().position();

    // Stuck against something: take a random direction for a moment.
    if (lastCheckTime_ < 0.0 || now - lastCheckTime_ >= kCheckSeconds) {
        if (lastCheckTime_ >= 0.0 &&
            Vector3::Distance(Flat(pos), Flat(lastCheckPosition_)) < kStuckDistance &&
            escapeUntil_ < now) {
            const float a = random_.Range(0.0f, 6.2831853f);
            escapeDirection_ = {std::sin(a), 0.0f, std::cos(a)};
            escapeUntil_ = now + kEscapeSeconds;
        }
        lastCheckTime_ = now;
        lastCheckPosition_ = pos;
    }

    Vector3 direction{};
    const FallingObject* target = nullptr;
    const int walls = me->references.wallLayer;
    if (now < escapeUntil_) {
        direction = escapeDirection_;
    } else {
        // Flee the nearest bigger hole that is close enough to eat us soon.
        for (auto& ref : gm->Holes()) {
            Hole* other = ref.Get();
            if (!other || other == me || other->IsDead() || other->Size() <= me->Size()) {
                continue;
            }
            const Vector3 away = Flat(pos - other->transform().position());
            const float danger = Hole::OpeningScale(other->Size()) * 0.5f + kDangerMargin;
            if (away.Magnitude() < danger) {
                direction = direction + away.Normalized();
            }
        }
        if (direction.SqrMagnitude() == 0.0f) {
            // The nearest object the hole is big enough for, worth more when bigger.
            float best = std::numeric_limits<float>::max();
            const int size = me->Size();
            // The listing holds what rules most objects out, so that only the few near enough
            // to win are looked at themselves.
            for (const auto& listed : gm->ListedFallingObjects()) {
                if (listed.sizeRequired > size) {
                    continue;
                }
                const Vector3 at = listed.Position();
                if (at.y < kFallingBelowY) {
                    continue;
                }
                const Vector3 to = Flat(at - pos);
                // In float: one more than the largest whole number is still a worth.
                const float worth = 1.0f + static_cast<float>(listed.points);
                // Most objects are far too far to win: the square of the distance tells, with a
                // margin far wider than the rounding of the exact score below.
                const double reach = static_cast<double>(best) * worth * kScoreMargin;
                if (static_cast<double>(to.SqrMagnitude()) > reach * reach) {
                    continue;
                }
                // Already on its way down a pipe: nothing more to do for it. One the opening
                // has only just taken still stands on the rim and needs the hole over it;
                // leaving it for the next target makes the hole turn back and forth between
                // two objects on either side of its rim.
                const FallingObject* fo = listed.object;
                if (fo->IsDestroyed() || !fo->gameObject().activeInHierarchy() ||
                    fo->CapturedBy()) {
                    continue;
                }
                const float score = to.Magnitude() / worth;
                if (score < best && !patience_.IsPutAside(fo->InstanceId(), now) &&
                    !autopilot_walls::WallBetween(pos, at, walls)) {
                    best = score;
                    direction = to;
                    target = fo;
                }
            }
        }
    }
    if (target) {
        patience_.Track(target->InstanceId(), direction.Magnitude(), now);
    }
    // Against a wall the hole slides along it, so a slanted push away keeps it there: it leaves
    // straight out, and turns for the target once its rim is clear.
    const Vector3 out = autopilot_walls::WayOut(pos, Hole::OpeningScale(me->Size()) * 0.5f, walls);
    if (Vector3::Dot(direction, out) > 0.0f) {
        direction = out;
    }
    if (direction.SqrMagnitude() > 1e-6f) {
        const Vector3 d = direction.Normalized();
        input.SetAxis("Horizontal", d.x);
        input.SetAxis("Vertical", d.z);
    }
}

}  // namespace sinkhole

#include "app/novice_autopilot.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/platform/input.h"
#include "engine/runtime.h"
#include "world/falling_object.h"

namespace sinkhole {

using engine::Vector3;

namespace {
constexpr std::uint64_t kNoviceStream = 0x71c3a95e0d2b48f6ULL;
// A new player looks for the next thing to eat this often, not every frame.
constexpr float kLookMinSeconds = 0.3f;
constexpr float kLookMaxSeconds = 0.5f;
// The thumb follows the eye: the stick closes on the wanted direction with this time constant.
constexpr double kThumbLagSeconds = 0.15;
// Chased this long and still not eaten: the player looks for something else.
constexpr double kGiveUpSeconds = 5.0;
// An object whose origin is this far below the ground is already falling.
constexpr float kFallingBelowY = -0.5f;
// The ground the camera shows round the hole reaches about this many opening widths from it
// (the camera backs away as the hole grows, so the view grows with the opening).
constexpr float kSightInOpenings = 2.5f;
// Wandering, the hole has stopped when it has moved less than this over a check interval.
constexpr float kStuckDistance = 0.5f;
constexpr double kCheckSeconds = 1.0;
// With nothing in sight for this long the player turns toward the town, within this many
// radians of its middle (any way at all within kHomeRadius of it).
constexpr double kWanderSeconds = 3.0;
constexpr float kWanderSpread = 1.0f;
constexpr float kHomeRadius = 30.0f;
constexpr float kFullTurn = 6.2831853f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

bool StillThere(const FallingObject* fo) {
    return fo && !fo->IsDestroyed() && fo->gameObject().activeInHierarchy() && !fo->CapturedBy() &&
           fo->transform().position().y >= kFallingBelowY;
}
}  // namespace

NoviceAutopilot::NoviceAutopilot(unsigned long long seed) : random_(seed, kNoviceStream) {}

void NoviceAutopilot::ChooseTarget(const Vector3& at, int size, double now) {
    GameManager* gm = GameManager::Instance();
    const FallingObject* previous = target_.Get();
    target_.Reset();
    const float sight = kSightInOpenings * Hole::OpeningScale(size);
    float best = sight * sight;
    for (const auto& listed : gm->ListedFallingObjects()) {
        if (listed.sizeRequired > size || listed.object == given_up_.Get()) {
            continue;
        }
        const Vector3 p = listed.Position();
        if (p.y < kFallingBelowY) {
            continue;
        }
        const float d = Flat(p - at).SqrMagnitude();
        if (d < best && StillThere(listed.object)) {
            best = d;
            target_.Reset(listed.object);
        }
    }
    if (target_.Get() != previous) {
        targetSince_ = now;
    }
}

Vector3 NoviceAutopilot::Wander(const Vector3& at, double now) {
    const bool check = lastCheckTime_ < 0.0 || now - lastCheckTime_ >= kCheckSeconds;
    const bool stopped = check && lastCheckTime_ >= 0.0 &&
                         Vector3::Distance(Flat(at), Flat(lastCheckPosition_)) < kStuckDistance;
    if (check) {
        lastCheckTime_ = now;
        lastCheckPosition_ = at;
    }
    if (stopped || heading_.SqrMagnitude() < 1e-6f || now - headingSince_ >= kWanderSeconds) {
        // The town stands round the middle of the arena, its buildings in sight from afar: a
        // player who finds nothing to eat heads back roughly that way.
        const Vector3 home = Flat(-at);
        float a = random_.Range(-kWanderSpread, kWanderSpread);
        if (home.Magnitude() > kHomeRadius) {
            a += std::atan2(home.x, home.z);
        } else {
            a *= kFullTurn / (2.0f * kWanderSpread);
        }
        heading_ = {std::sin(a), 0.0f, std::cos(a)};
        headingSince_ = now;
    }
    return heading_;
}

void NoviceAutopilot::Steer(engine::Input& input) {
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    GameManager* gm = GameManager::Instance();
    Hole* me = gm ? gm->CurrentHole() : nullptr;
    if (!gm || !me || !gm->HasGameStarted() || gm->HasGameEnded()) {
        stick_ = {};
        lastTime_ = -1.0;
        nextLook_ = -1.0;
        return;
    }
    const double now = engine::Runtime::Get().clock().time;
    const Vector3 pos = me->transform().position();
    if (target_ && now - targetSince_ >= kGiveUpSeconds) {
        given_up_ = target_;
        target_.Reset();
    }
    if (nextLook_ < 0.0 || now >= nextLook_) {
        ChooseTarget(pos, me->Size(), now);
        nextLook_ = now + random_.Range(kLookMinSeconds, kLookMaxSeconds);
    }
    // Between looks the eye stays on the chosen object; once it has gone the thumb holds its
    // course until the next look.
    Vector3 wanted = stick_;
    if (const FallingObject* fo = target_.Get(); StillThere(fo)) {
        const Vector3 to = Flat(fo->transform().position() - pos);
        if (to.SqrMagnitude() > 1e-6f) {
            wanted = to.Normalized();
        }
        heading_ = wanted;
        headingSince_ = now;
    } else if (!target_) {
        wanted = Wander(pos, now);
    }
    const double dt = lastTime_ < 0.0 ? 0.0 : now - lastTime_;
    lastTime_ = now;
    const float follow = static_cast<float>(1.0 - std::exp(-dt / kThumbLagSeconds));
    stick_ = stick_ + (wanted - stick_) * follow;
    if (stick_.SqrMagnitude() > 1.0f) {
        stick_ = stick_.Normalized();
    }
    input.SetAxis("Horizontal", stick_.x);
    input.SetAxis("Vertical", stick_.z);
}

}  // namespace sinkhole

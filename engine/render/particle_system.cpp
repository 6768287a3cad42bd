/*
 * Emits bursts of particles and steps them once a frame. OnEnable only sets a flag, which the next
 * LateUpdate turns into a Play; that same LateUpdate then ages, moves and drops particles, so the
 * new burst has already advanced one step when it ends. Awake must come before Play, as it seeds
 * the generator Play draws from.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Each system gets the next seed of the runtime, so a run's effects come out the same each time.
struct ParticleSeeds {
    std::uint64_t next = 0x5EEDu;
};
}  // namespace

void ParticleSystem::Awake() {
    random_.Seed(Runtime::Get().Service<ParticleSeeds>().next++);
}

void ParticleSystem::OnEnable() {
    // Emitted in the first after-update step, so that whoever enabled it can place it first.
    pendingPlay_ = playOnEnable;
}

void ParticleSystem::Play() {
    const Vector3 origin = transform().position();
    const float maxTilt = std::clamp(spread, 0.0f, 180.0f);
    // A negative burst emits nothing. The cap holds for one play, not for the live total, as
    // particles of earlier plays stay in the list.
    const int n = std::clamp(burst, 0, kMaxBurst);
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        const float tilt = random_.Range(0.0f, maxTilt) * mathf::kDeg2Rad;
        const float turn = random_.Range(0.0f, 360.0f) * mathf::kDeg2Rad;
        // Unit length whatever the angles, so speed alone sets how fast a particle starts: tilt 0
        // gives (0, 1, 0), tilt 90 degrees a horizontal direction.
        const Vector3 dir{std::sin(tilt) * std::cos(turn), std::cos(tilt),
                          std::sin(tilt) * std::sin(turn)};
        p.velocity = dir * (speed * random_.Range(0.5f, 1.0f));
        p.lifetime = lifetime * random_.Range(0.6f, 1.0f);
        p.size = size * random_.Range(0.5f, 1.0f);
        p.color = Color::Lerp(color, color2, random_.Value());
        particles_.push_back(p);
    }
}

float ParticleSystem::DrawnSize(const Particle& p) {
    // A particle of size 0.4 at age 0.2 of 0.8 is drawn at 0.3; past its lifetime the size stays
    // at zero instead of going negative.
    return p.size * std::max(0.0f, 1.0f - p.age / p.lifetime);
}

void ParticleSystem::LateUpdate() {
    if (pendingPlay_) {
        pendingPlay_ = false;
        Play();
    }
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("burst", burst);
    v.Field("speed", speed);
    v.Field("spread", spread);
    v.Field("lifetime", lifetime);
    v.Field("size", size);
    v.Field("gravity", gravity);
    v.Field("color", color);
    v.Field("color2", color2);
    v.Field("playOnEnable", playOnEnable);
}

}  // namespace engine

// ParticleSystem: a burst of small cubes flung up and out from its object, falling under gravity
// and shrinking away over their lifetime. It plays each time it is enabled (from where it stands
// at the next after-update step) or on Play, and
// advances after every frame's updates on a generator of its own, never the match's random
// source; the renderer draws the live particles. `duration` is how long one play lasts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class ParticleSystem final : public Component {
  public:
    struct Particle {
        Vector3 position{};
        Vector3 velocity{};
        float age = 0.0f;       // seconds
        float lifetime = 1.0f;  // seconds
        float size = 0.3f;      // world units, at birth
        Color color = Color::White();
    };

    static constexpr int kMaxBurst = 500;  // a content file's burst is capped here

    float duration = 1.0f;  // seconds one play lasts
    int burst = 20;         // particles emitted at the start of a play
    float speed = 6.0f;     // world units per second, at birth (each particle 50 % to 100 %)
    float spread = 60.0f;   // degrees off straight up
    float lifetime = 0.8f;  // seconds, each particle 60 % to 100 %
    float size = 0.3f;      // world units, each particle 50 % to 100 %
    float gravity = 9.81f;  // world units per second squared, downwards
    Color color = Color::White();
    Color color2 = Color::White();  // each particle's colour lies between the two
    bool playOnEnable = true;

    // Emits a burst now; particles of an earlier play go on.
    void Play();
    // Live particles; each one's drawn size shrinks to nothing over its lifetime.
    const std::vector<Particle>& particles() const { return particles_; }
    static float DrawnSize(const Particle& p);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;

  private:
    std::vector<Particle> particles_;
    RandomSource random_;
    bool pendingPlay_ = false;
};

}  // namespace engine

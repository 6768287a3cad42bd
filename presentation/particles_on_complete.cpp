/*
 * Ends an object's effect after the duration of its particle system, read when the component is
 * enabled: one component destroys the object, the other deactivates it and can repeat this at each
 * enabling.
 */
#include "presentation/particles_on_complete.h"

#include "engine/object/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"

namespace sinkhole {

namespace {
float DurationOf(const engine::Component& c) {
    const auto* ps = c.gameObject().GetComponent<engine::ParticleSystem>();
    // Without a particle system the delay is zero.
    return ps ? ps->duration : 0.0f;
}
}  // namespace

void DestroyParticlesOnComplete::OnEnable() {
    // Enabling the object again must not schedule a second destruction.
    if (_scheduled) {
        return;
    }
    _scheduled = true;
    engine::Runtime::Get().Destroy(&gameObject(), DurationOf(*this));
}

void DisableParticlesOnComplete::OnEnable() {
    // Drops an earlier wait, so the time counts from the latest enabling.
    StopCoroutine(_wait);
    _wait = StartCoroutine(WaitThenDisable(DurationOf(*this)));
}

void DisableParticlesOnComplete::OnDisable() {
    StopCoroutine(_wait);
}

engine::Routine DisableParticlesOnComplete::WaitThenDisable(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    gameObject().SetActive(false);
}

}  // namespace sinkhole

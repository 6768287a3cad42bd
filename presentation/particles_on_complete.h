// The two ways a particle effect retires once it has played: DestroyParticlesOnComplete
// destroys its object after one play (a one-off burst), DisableParticlesOnComplete deactivates
// it after each play so that a pooled effect can be enabled again and replays the same cycle.
// Both wait the particle system's configured duration.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class DestroyParticlesOnComplete : public engine::Component {
  public:
    void OnEnable() override;

  private:
    bool _scheduled = false;
};

class DisableParticlesOnComplete : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine WaitThenDisable(float seconds);
    engine::RoutineHandle _wait;
};

}  // namespace sinkhole

// HoleCannibalTrigger: the trigger inside a hole's content that eats a smaller hole once the
// smaller opening lies wholly inside this hole's opening.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class HoleCannibalTrigger : public engine::Component {
  public:
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace sinkhole

// Rotate: spins a decorative object every frame about its own axes. Nothing else.
#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace sinkhole {

class Rotate : public engine::Component {
  public:
    float speed = 0.0f;
    engine::Vector3 eulerAngles{};  // degrees per second at speed 1

    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole

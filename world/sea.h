// Sea: darkens the sea surface when it starts. There is no renderer component yet, so the
// surface's look is held here (colour and shadow receiving) for the renderer to read; Sea
// touches nothing else.
#pragma once

#include "engine/math/color.h"
#include "engine/object/component.h"

namespace sinkhole {

class Sea : public engine::Component {
  public:
    // The surface material's "_Color".
    engine::Color color = engine::Color::White();
    bool receiveShadows = true;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole

// Sea: darkens the sea surface when it starts: its renderer's own colour ("_Color") becomes
// opaque black and the surface stops receiving shadows. Sea touches nothing else.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class Sea : public engine::Component {
  public:
    void Start() override;
};

}  // namespace sinkhole

// TestCell: a test component that shows the value of the GridCell on its object as the colour
// of the object's SpriteRenderer. Changes only that renderer's colour.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class TestCell : public engine::Component {
  public:
    void Awake() override;
    // 0 black, 1 white, 2 red; any other value leaves the colour as it is.
    void OnValueChanged(int value);
};

}  // namespace sinkhole

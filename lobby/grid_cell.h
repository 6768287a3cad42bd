// GridCell: a test component holding one cell of a grid (its position, value and breakability)
// and telling one listener when the value changes. Knows nothing about how the cell is shown.
#pragma once

#include <functional>

#include "engine/object/component.h"
#include "world/position.h"

namespace sinkhole {

class GridCell : public engine::Component {
  public:
    Position position;
    int value = 0;
    bool isUnbreakable = false;
    std::function<void(int)> onValueChanged;

    // Stores the value, then tells the listener if one is attached.
    void SetValue(int val);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace sinkhole

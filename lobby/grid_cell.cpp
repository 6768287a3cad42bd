/*
 * Stores a grid cell's value with an optional change callback, and lists its data fields for a
 * visitor.
 */
#include "lobby/grid_cell.h"

#include "engine/scene/field_visitor.h"

namespace sinkhole {

// The listener runs after the store, and also when the new value equals the old one.
void GridCell::SetValue(int val) {
    value = val;
    if (onValueChanged) {
        onValueChanged(val);
    }
}

void GridCell::VisitFields(engine::FieldVisitor& v) {
    v.Group("position", [this](engine::FieldVisitor& p) {
        p.Field("x", position.x);
        p.Field("y", position.y);
    });
    v.Field("value", value);
    v.Field("isUnbreakable", isUnbreakable);
}

}  // namespace sinkhole

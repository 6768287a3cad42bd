/*
 * Colours a sprite by the value of the grid cell on the same object. Awake gives the cell a
 * callback, and the values it reports then arrive in OnValueChanged; without a cell the component
 * stays idle.
 */
#include "lobby/test_cell.h"

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "lobby/grid_cell.h"

namespace sinkhole {

void TestCell::Awake() {
    auto* cell = gameObject().GetComponent<GridCell>();
    if (!cell) {
        return;
    }
    // The cell may outlive this component's interest in it; a dead listener must stay silent.
    engine::ObjectRef<TestCell> self(this);
    cell->onValueChanged = [self](int value) {
        if (TestCell* t = self.Get()) {
            t->OnValueChanged(value);
        }
    };
}

void TestCell::OnValueChanged(int value) {
    // Looked up on each call, so the component holds no pointer to a renderer that might be
    // removed in the meantime.
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        return;
    }
    switch (value) {
        case 0:
            sprite->color = engine::Color::Black();
            break;
        case 1:
            sprite->color = engine::Color::White();
            break;
        case 2:
            sprite->color = engine::Color::Red();
            break;
        default:
            break;
    }
}

}  // namespace sinkhole

/*
 * Changes the renderer once at start; without a mesh renderer on this object, nothing happens.
 */
#include "world/sea.h"

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace sinkhole {

void Sea::Start() {
    if (auto* r = gameObject().GetComponent<engine::MeshRenderer>()) {
        r->color = engine::Color::Black();
        r->receiveShadows = false;
    }
}

}  // namespace sinkhole

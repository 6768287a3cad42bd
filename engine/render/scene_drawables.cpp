#include "engine/render/scene_drawables.h"

#include <typeinfo>

#include "engine/object/findable_changes.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"

namespace engine {

bool SceneDrawables::Refresh(const Runtime& rt) {
    const std::uint64_t changes = FindableChanges::Count();
    if (foundIn_ == &rt && foundAt_ == changes) {
        return false;
    }
    foundIn_ = &rt;
    foundAt_ = changes;
    renderers_.clear();
    transforms_.clear();
    particleSystems_.clear();
    openings_.clear();
    // The three types are final, so their exact type tells them, at less cost than a cast that
    // fails for every other component. The object is active in the hierarchy, so a component's
    // own switch tells whether it is active.
    rt.ForEachFindableObject([this](const GameObject& go) {
        for (const auto& c : go.components()) {
            if (!c->enabled()) {
                continue;
            }
            const Component& component = *c;
            const std::type_info& type = typeid(component);
            if (type == typeid(MeshRenderer)) {
                renderers_.push_back(static_cast<const MeshRenderer*>(c.get()));
                transforms_.push_back(&go.transform());
            } else if (type == typeid(ParticleSystem)) {
                particleSystems_.push_back(static_cast<const ParticleSystem*>(c.get()));
            } else if (type == typeid(GroundOpening)) {
                openings_.push_back(static_cast<const GroundOpening*>(c.get()));
            }
        }
    });
    return true;
}

}  // namespace engine

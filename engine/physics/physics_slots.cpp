#include "engine/physics/physics_slots.h"

#include "engine/object/game_object.h"

namespace engine::detail {

void ColliderSlot::TransformChanged(const Transform& origin, bool rescaled) {
    // A part of a body's compound moves with the body: what changes at the body's transform or
    // above it leaves the part where it is in the body. What changes below it moves the part.
    if (owner && !object) {
        for (const Transform* t = owner->tr; t; t = t->parent()) {
            if (t == &origin) {
                return;
            }
        }
        owner->scaleDirty = owner->scaleDirty || rescaled;
        Queue(kPoseChanged | kPartMoved);
        return;
    }
    scaleDirty = scaleDirty || rescaled;
    Queue(kPoseChanged);
}

ColliderSlot* ResolveSlot(const btCollisionObject* obj, int childIndex) {
    const auto* actor = static_cast<const ActorInfo*>(obj->getUserPointer());
    if (!actor) {
        return nullptr;
    }
    if (actor->single) {
        return actor->single;
    }
    const BodySlot* b = actor->body;
    if (!b) {
        return nullptr;
    }
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->infos.size()) {
        return b->infos[static_cast<size_t>(childIndex)]->slot;
    }
    return b->infos.size() == 1 ? b->infos[0]->slot : nullptr;
}

GameObject* BodyObject(const ColliderSlot& s) {
    if (s.owner && s.owner->rb && &s.owner->rb->gameObject() != &s.collider->gameObject()) {
        return &s.owner->rb->gameObject();
    }
    return nullptr;
}

}  // namespace engine::detail

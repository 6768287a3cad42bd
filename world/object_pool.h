// ObjectPool: a growing ring of inactive copies of one template, handed out one at a time. A
// copy is free while it is inactive; users give it back by deactivating it. The pool only adds
// copies (as children of its own object); it never destroys or shrinks.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"

namespace sinkhole {

class ObjectPool : public engine::Component {
  public:
    engine::PrefabRef m_prefab;
    int m_poolSize = 24;
    int reallocationSize = 24;
    std::vector<engine::ObjectRef<engine::GameObject>> m_pool;
    int m_index = -1;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Activates and returns the next free copy after the one handed out last, growing the pool
    // when every other slot is in use. Null only when the pool cannot grow (no template, or a
    // growth size below 1).
    engine::GameObject* GetNext();
    // Appends reallocationSize inactive copies of the template.
    void Reallocate();
    // Deactivates every copy; the ring position is kept.
    void ResetAll();
};

}  // namespace sinkhole

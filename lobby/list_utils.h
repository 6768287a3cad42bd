// ListUtils: list operations on lists of components. Destroys only the objects the list names,
// through the runtime's deferred destruction.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"

namespace sinkhole {

class ListUtils {
  public:
    // Marks the object of each component for destruction, in list order, then empties the list.
    // Null entries are skipped so that a half-filled list can be cleared.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static void ClearAndDestroy(std::vector<T*>& list) {
        engine::Runtime& rt = engine::Runtime::Get();
        for (T* c : list) {
            if (c) {
                rt.Destroy(&c->gameObject());
            }
        }
        list.clear();
    }
};

}  // namespace sinkhole

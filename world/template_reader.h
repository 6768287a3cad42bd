// Reading a template's lists: one throwaway, inactive copy of the template, destroyed at the end
// of the frame. Used by the traffic catalogues to bound their random draws.
#pragma once

#include "engine/runtime.h"
#include "engine/scene/prefab.h"

namespace sinkhole {

template <class T, class Read>
void ReadTemplate(const engine::PrefabRef& prefab, Read read) {
    if (!prefab) {
        return;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    engine::GameObject* copy = rt.Instantiate(*prefab, {0, -1000, 0}, {});
    if (!copy) {
        return;
    }
    copy->SetActive(false);
    if (T* c = copy->GetComponent<T>()) {
        read(*c);
    }
    rt.Destroy(copy);
}

}  // namespace sinkhole

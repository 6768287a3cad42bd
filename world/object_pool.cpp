#include "world/object_pool.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"

namespace sinkhole {

void ObjectPool::Awake() {
    Reallocate();
}

void ObjectPool::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_prefab", m_prefab);
    v.Field("m_poolSize", m_poolSize);
    v.Field("reallocationSize", reallocationSize);
    v.Ref("m_pool", m_pool);
}

void ObjectPool::Reallocate() {
    std::vector<engine::ObjectRef<engine::GameObject>> slots = m_pool;
    if (m_prefab) {
        engine::Runtime& rt = engine::Runtime::Get();
        for (int i = 0; i < reallocationSize; ++i) {
            // Built under our transform so that the template's local pose is kept as it is.
            engine::GameObject* copy = rt.Instantiate(*m_prefab, &transform());
            if (!copy) {
                continue;
            }
            copy->SetActive(false);
            slots.emplace_back(copy);
        }
    }
    m_pool = std::move(slots);
    m_poolSize = static_cast<int>(m_pool.size());
}

engine::GameObject* ObjectPool::GetNext() {
    // The ring is walked over the real slot list: m_poolSize and m_index may come from content
    // that does not match it, and a mismatch must not read past the end.
    if (m_pool.size() < 2) {
        Reallocate();
    }
    while (true) {
        const auto count = static_cast<std::int64_t>(m_pool.size());
        for (std::int64_t k = 1; k < count; ++k) {
            std::int64_t slot = (static_cast<std::int64_t>(m_index) + k) % count;
            if (slot < 0) {
                slot += count;
            }
            engine::GameObject* go = m_pool[static_cast<size_t>(slot)].Get();
            // A destroyed copy reads null and is never handed out again.
            if (go && !go->activeSelf()) {
                m_index = static_cast<int>(slot);
                go->SetActive(true);
                return go;
            }
        }
        const size_t before = m_pool.size();
        Reallocate();
        if (m_pool.size() == before) {
            engine::Log::Info(fmt::format("ObjectPool {}: no free object and no way to grow",
                                          gameObject().name()));
            return nullptr;
        }
    }
}

void ObjectPool::ResetAll() {
    for (const auto& slot : m_pool) {
        if (engine::GameObject* go = slot.Get()) {
            go->SetActive(false);
        }
    }
}

}  // namespace sinkhole

#include "engine/render/model_cache.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// How far along the renderers found last time one found again is looked for: the scene lists
// them in the same order each time, with props' parts come or gone between. One not found
// within it is taken for new.
constexpr std::size_t kLookAhead = 256;

Mat4 PrimitiveModel(const Transform& t, const MeshRenderer& r) {
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 origin = t.position() + q * Vector3::Scale(s, r.center);
    return Mat4::TRS(origin, q, Vector3::Scale(s, r.size));
}

template <class T>
void PrefetchObject(const T* p) {
    const char* bytes = reinterpret_cast<const char*>(p);
    for (std::size_t at = 0; at < sizeof(T); at += 64) {
        __builtin_prefetch(bytes + at);
    }
}

}  // namespace

ModelCache::~ModelCache() {
    for (auto& e : entries_) {
        Forget(*e);
    }
}

void ModelCache::Forget(Entry& e) {
    // A destroyed transform is gone with every watch on it.
    if (e.life && e.life->alive) {
        // Watching changes nothing of the transform that anyone reads.
        const_cast<Transform*>(e.transform)->RemoveWatch(e);
    }
}

void ModelCache::Match(const std::vector<const MeshRenderer*>& renderers,
                       const std::vector<const Transform*>& transforms) {
    std::vector<std::unique_ptr<Entry>> old = std::move(entries_);
    std::vector<const MeshRenderer*> oldKeys = std::move(keys_);
    entries_.clear();
    entries_.reserve(renderers.size());
    keys_ = renderers;
    std::size_t next = 0;  // the first of `old` not yet taken or forgotten
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        std::unique_ptr<Entry> entry;
        const std::size_t end = std::min(old.size(), next + kLookAhead);
        for (std::size_t at = next; at < end; ++at) {
            if (oldKeys[at] != renderers[i]) {
                continue;
            }
            Entry& e = *old[at];
            if (e.transform == transforms[i] && e.life->alive) {
                for (std::size_t skipped = next; skipped < at; ++skipped) {
                    Forget(*old[skipped]);
                    old[skipped].reset();
                }
                entry = std::move(old[at]);
                next = at + 1;
            }
            break;
        }
        if (!entry) {
            entry = std::make_unique<Entry>();
            entry->renderer = renderers[i];
            entry->transform = transforms[i];
            entry->life = transforms[i]->Life();
            const_cast<Transform*>(transforms[i])->AddWatch(*entry);
        }
        entries_.push_back(std::move(entry));
    }
    for (auto& e : old) {
        if (e) {
            Forget(*e);
        }
    }
}

void ModelCache::Prefetch(std::size_t i) const {
    const Entry* e = entries_[i].get();
    PrefetchObject(e);
    PrefetchObject(e->renderer);
}

void ModelCache::PrefetchMoved(std::size_t i) const {
    const Entry* e = entries_[i].get();
    if (e->moved) {
        PrefetchObject(e->transform);
    }
}

const Mat4& ModelCache::Model(std::size_t i) {
    Entry& e = *entries_[i];
    const MeshRenderer& r = *e.renderer;
    e.changed = e.moved || !(e.center == r.center) || !(e.size == r.size);
    if (e.changed) {
        e.moved = false;
        e.center = r.center;
        e.size = r.size;
        e.model = PrimitiveModel(*e.transform, r);
    }
    return e.model;
}

}  // namespace engine

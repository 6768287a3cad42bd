// The model matrices of the renderers' primitives, kept from frame to frame: each renderer's is
// worked out again only when its transform or one above it has changed (heard through a
// TransformWatch) or the renderer's own centre or size has. Most of a town stands still, and
// reading thirteen thousand transforms scattered over memory each frame only to find them
// unchanged costs more than everything else the renderer does with them. No OpenGL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/transform_watch.h"
#include "engine/render/mat4.h"

namespace engine {

class MeshRenderer;
class Transform;

class ModelCache {
  public:
    ModelCache() = default;
    ~ModelCache();
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    // Takes the renderers found anew (each with its own transform): those found before keep
    // what was worked out for them.
    void Match(const std::vector<const MeshRenderer*>& renderers,
               const std::vector<const Transform*>& transforms);
    // Reads ahead, in two steps: the cache entry of renderer i and the renderer, then (once the
    // entry is at hand) its transform if that has changed.
    void Prefetch(std::size_t i) const;
    void PrefetchMoved(std::size_t i) const;
    // The model matrix of renderer i of the last Match: its object's world pose, then its own
    // centre and size.
    const Mat4& Model(std::size_t i);
    // Whether renderer i's model changed in the last call of Model(i), or the entry is new.
    bool Changed(std::size_t i) const { return entries_[i]->changed; }

  private:
    struct Entry final : TransformWatch {
        const MeshRenderer* renderer = nullptr;
        const Transform* transform = nullptr;
        std::shared_ptr<LifeToken> life;  // the transform's
        bool moved = true;
        bool changed = true;
        Vector3 center, size;
        Mat4 model;
        void TransformChanged(const Transform&, bool) override { moved = true; }
    };
    static void Forget(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<const MeshRenderer*> keys_;  // entries_[i]->renderer, to look along
};

}  // namespace engine

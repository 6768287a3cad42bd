// The components the renderer draws from: every active MeshRenderer (with its transform beside
// it), ParticleSystem and GroundOpening, in the order FindObjectsOfType lists them. Found in one
// pass over the objects, and kept from frame to frame until something that decides what a search
// finds has changed. Pure data, no OpenGL.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Runtime;
class Transform;
class MeshRenderer;
class ParticleSystem;
class GroundOpening;

class SceneDrawables {
  public:
    // Finds the components again unless nothing that decides what is found has changed since
    // the last call for the same runtime; true when they were found again.
    bool Refresh(const Runtime& rt);

    const std::vector<const MeshRenderer*>& renderers() const { return renderers_; }
    // renderers()[i]'s own transform at [i].
    const std::vector<const Transform*>& transforms() const { return transforms_; }
    const std::vector<const ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<const GroundOpening*>& openings() const { return openings_; }

  private:
    std::vector<const MeshRenderer*> renderers_;
    std::vector<const Transform*> transforms_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<const GroundOpening*> openings_;
    const Runtime* foundIn_ = nullptr;
    std::uint64_t foundAt_ = 0;
};

}  // namespace engine

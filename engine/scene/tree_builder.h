// TreeBuilder: builds object trees from JSON object descriptions of scene and prefab files.
// Objects are created in the building state (inactive, no callbacks); Finish() resolves
// references, and the caller activates the roots. One builder makes at most 50,000 objects,
// prefab copies included; past that it throws.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/content_registry.h"

namespace engine {

class GameObject;
class Prefab;
class Runtime;
class Scene;
class Transform;

class TreeBuilder {
  public:
    TreeBuilder(Runtime& rt, std::string source);
    ~TreeBuilder();
    // Builds one object (and its children) from its description.
    GameObject* Build(const nlohmann::json& desc, Transform* parent, Scene* scene);
    // Builds a copy of a prefab; its ids are private to the copy.
    GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene);
    // Resolves every "@id" reference read so far.
    void Finish();
    // Marks every object built so far for destruction (a failed or trial build).
    void DiscardBuilt();
    // Objects built so far, in creation order.
    const std::vector<GameObject*>& built() const { return built_; }
    // Number of objects a description will create (prefab copies count as their size).
    static size_t CountObjects(const nlohmann::json& desc);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    std::vector<GameObject*> built_;
};

}  // namespace engine

// Content: the registry of component types that scene and prefab files may name, and the
// reading of those files into object trees. Every fault in a file (bad JSON, unknown type or
// field, a value of the wrong type, a dangling reference) becomes one ContentError whose message
// names the file, the object and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/scene/prefab.h"

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scene;
class Transform;

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ContentRegistry {
  public:
    explicit ContentRegistry(std::string assetDir) : assetDir_(std::move(assetDir)) {}

    template <class T>
    void Register(const std::string& typeName) {
        factories_[typeName] = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        finders_[typeName] = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
    }
    // The first component of the named type on the object; null when none or unknown type.
    Component* FindComponent(GameObject& go, const std::string& typeName) const;
    bool HasType(const std::string& typeName) const { return factories_.count(typeName) > 0; }
    // Adds a component of the named type; null when the type is unknown.
    Component* AddComponent(GameObject& go, const std::string& typeName) const;

    const std::string& assetDir() const { return assetDir_; }
    void SetAssetDir(std::string dir) { assetDir_ = std::move(dir); }
    // Asset-relative path to a file path.
    std::string Resolve(const std::string& relPath) const;
    // Reads and parses a JSON file (size and nesting are capped); throws ContentError.
    nlohmann::json ReadJson(const std::string& relPath) const;
    // Loads (once) and checks a prefab file; throws ContentError.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& relPath);

  private:
    std::string assetDir_;
    std::map<std::string, std::function<Component*(GameObject&)>> factories_;
    std::map<std::string, std::function<Component*(GameObject&)>> finders_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
};

// Builds object trees from JSON object descriptions. Objects are created in the building state
// (inactive, no callbacks); Finish() resolves references, and the caller activates the roots.
// One builder makes at most 50,000 objects, prefab copies included; past that it throws.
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

// Validates that `text` is at most `maxDepth` deep in brackets, outside strings.
bool JsonDepthWithin(std::string_view text, int maxDepth);

}  // namespace engine

// ContentRegistry: the component types that scene and prefab files may name, and the reading
// of content files from the asset folder (JSON, size and nesting capped) with prefabs loaded
// once and checked on load. Every fault in a file becomes one ContentError whose message names
// the file, the object and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/scene/prefab.h"

namespace engine {

class Component;
class GameObject;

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
    // Asset-relative path to a file path inside the asset folder. Empty (with the reason in
    // `why`) for an absolute path, one that goes up with "..", or one whose symlinks lead
    // outside the folder.
    std::string Resolve(const std::string& relPath, std::string& why) const;
    std::string Resolve(const std::string& relPath) const;
    // Reads and parses a JSON file (size and nesting are capped); throws ContentError.
    nlohmann::json ReadJson(const std::string& relPath) const;
    // Loads (once) and checks a prefab file; throws ContentError.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& relPath);
    // Loads and checks every prefab file (".json") under the asset-relative folder, in name
    // order, so that a fault in one shows before the game has touched anything; throws
    // ContentError. An absent folder holds none.
    void LoadAllPrefabs(const std::string& folder);

  private:
    std::string assetDir_;
    std::map<std::string, std::function<Component*(GameObject&)>> factories_;
    std::map<std::string, std::function<Component*(GameObject&)>> finders_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
};

// Validates that `text` is at most `maxDepth` deep in brackets, outside strings.
bool JsonDepthWithin(std::string_view text, int maxDepth);

}  // namespace engine

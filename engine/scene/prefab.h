// Prefab: a template from which objects are instantiated at a pose. Either an object tree read
// from a content file, or a factory that builds the tree in code (tests, generated content).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
// its exception analysis stops at no noexcept bound.
// NOLINTNEXTLINE(bugprone-exception-escape)
class Prefab {
  public:
    using Factory = std::function<void(GameObject& root)>;

    // A template built by code; `name` is given to the root of every copy.
    static std::shared_ptr<Prefab> FromFactory(std::string name, Factory factory);
    // A template from a parsed object description; `source` names it in error messages.
    static std::shared_ptr<Prefab> FromJson(std::string source, nlohmann::json root);

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }
    const Factory& factory() const { return factory_; }
    const nlohmann::json& json() const { return json_; }
    bool isJson() const { return !factory_; }

  private:
    std::string name_;
    std::string source_;
    Factory factory_;
    nlohmann::json json_;
};

}  // namespace engine

/*
 * Fills in the two kinds of template: code-built ones keep a factory, content ones keep their JSON
 * tree, and the factory's absence is what isJson() tests.
 */
#include "engine/scene/prefab.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::FromFactory(std::string name, Factory factory) {
    auto p = std::make_shared<Prefab>();
    p->name_ = std::move(name);
    p->source_ = p->name_;
    p->factory_ = std::move(factory);
    return p;
}

std::shared_ptr<Prefab> Prefab::FromJson(std::string source, nlohmann::json root) {
    auto p = std::make_shared<Prefab>();
    // A missing or non-string name leaves name_ empty instead of failing.
    if (root.is_object() && root.contains("name") && root["name"].is_string()) {
        p->name_ = root["name"].get<std::string>();
    }
    p->source_ = std::move(source);
    p->json_ = std::move(root);
    return p;
}

}  // namespace engine

/*
 * Turns JSON descriptions into live game objects. Build creates or copies the object, then reads
 * header, components, overrides and children in that order, recursing for prefabs and child
 * objects. References by "@id" met on the way are queued with the id scope they appeared in, and
 * Finish resolves them once the objects exist. A fault throws ContentError through Fail, after
 * which DiscardBuilt can remove what was made. Callers run Build, then Finish, and then release
 * the roots from the building state.
 */
#include "engine/scene/tree_builder.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/json_field_reader.h"

namespace engine {

using nlohmann::json;

namespace {
// Also stops a prefab that contains itself: the 17th level fails.
constexpr int kMaxPrefabNesting = 16;
// Prefab copies multiply (a few small files nesting copies of each other can ask for billions of
// objects), so one build stops here: fifteen times the largest real scene.
constexpr size_t kMaxObjectsPerBuild = 50000;

struct PendingRef {
    // Shared so that a prefab copy's id table outlives its place on the scopes stack until Finish
    // reads it.
    std::shared_ptr<std::map<std::string, GameObject*>> scope;
    std::string id;
    size_t index = 0;
    std::function<bool(size_t, GameObject*)> assign;
    std::string where;
};
}  // namespace

struct TreeBuilder::Impl final : FieldReadHost {
    Runtime& rt;
    std::string source;
    // A stack of id tables: the last is the current one, and the first, made in the constructor,
    // is not popped.
    std::vector<std::shared_ptr<std::map<std::string, GameObject*>>> scopes;
    std::vector<PendingRef> refs;
    int prefabDepth = 0;
    // Accumulates over all Build calls of one TreeBuilder, so the limit covers a whole scene.
    size_t objectCount = 0;
    std::vector<GameObject*>* built = nullptr;

    Impl(Runtime& r, std::string s) : rt(r), source(std::move(s)) {
        scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const override {
        throw ContentError(fmt::format("{}: {}: {}", source, where, what));
    }
    ContentRegistry& content() const override { return rt.content(); }
    const LayerTable& layers() const override { return rt.layers(); }
    void AddReference(std::string id, size_t index, std::function<bool(size_t, GameObject*)> assign,
                      std::string where) override {
        refs.push_back({scopes.back(), std::move(id), index, std::move(assign), std::move(where)});
    }

    GameObject* Build(const json& desc, Transform* parent, Scene* scene, bool root);
    void ReadObjectHeader(const json& desc, GameObject& go, const std::string& where);
    void ReadComponents(const json& desc, GameObject& go, const std::string& where);
    void ReadOverrides(const json& desc, GameObject& go, const std::string& where);
};

// Each local starts from the object's present value, so an absent field changes nothing. That lets
// the same code run again on a prefab copy: a description giving only "position" moves the copy
// and keeps the tag, layer and scale the prefab set.
void TreeBuilder::Impl::ReadObjectHeader(const json& desc, GameObject& go,
                                         const std::string& where) {
    JsonFieldReader r(*this, desc, where);
    std::string name = go.name();
    r.Field("name", name);
    go.SetName(name);
    std::string tag = go.tag();
    r.Field("tag", tag);
    go.SetTag(tag);
    int layer = go.layer();
    r.Layer("layer", layer);
    go.SetLayer(layer);
    bool active = go.activeSelf();
    r.Field("active", active);
    Vector3 pos = go.transform().localPosition();
    r.Field("position", pos);
    Quaternion rot = go.transform().localRotation();
    r.Field("rotation", rot);
    Vector3 scale = go.transform().localScale();
    r.Field("scale", scale);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalRotation(rot);
    go.transform().SetLocalScale(scale);
    // No callbacks follow: the object is still being built.
    go.SetActive(active);
    std::string id;
    r.Field("id", id);
    if (!id.empty()) {
        // Ids are unique per scope, not per scene: two copies of one prefab may both hold the id
        // "door", as each copy has its own table.
        auto& scope = *scopes.back();
        if (scope.count(id)) {
            Fail(where, fmt::format("id \"{}\" is used twice", id));
        }
        scope[id] = &go;
    }
    // These are handled by Build and its other readers, so they are not unknown here.
    r.RejectUnknown({"components", "children", "prefab", "overrides"});
}

// On a prefab copy this adds to the components the prefab already made.
void TreeBuilder::Impl::ReadComponents(const json& desc, GameObject& go, const std::string& where) {
    auto it = desc.find("components");
    if (it == desc.end()) {
        return;
    }
    if (!it->is_array()) {
        Fail(where, "field \"components\": expected an array");
    }
    for (const json& c : *it) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(where, "every component needs a \"type\" name");
        }
        const std::string type = c["type"].get<std::string>();
        Component* comp = rt.content().AddComponent(go, type);
        if (!comp) {
            Fail(where, fmt::format("unknown component type \"{}\"", type));
        }
        const std::string cwhere = fmt::format("{} ({})", where, type);
        JsonFieldReader r(*this, c, cwhere);
        bool enabled = true;
        r.Field("enabled", enabled);
        comp->SetEnabled(enabled);
        comp->VisitFields(r);
        r.RejectUnknown({"type"});
    }
}

void TreeBuilder::Impl::ReadOverrides(const json& desc, GameObject& go, const std::string& where) {
    // A prefab copy may set fields of the components its root already has:
    // "overrides": {"TypeName": {"field": value, ...}}.
    auto it = desc.find("overrides");
    if (it == desc.end()) {
        return;
    }
    if (!it->is_object()) {
        Fail(where, "field \"overrides\": expected an object of component types");
    }
    for (auto o = it->begin(); o != it->end(); ++o) {
        // Runs after ReadComponents, so a component the copy itself added can be found too.
        Component* comp = rt.content().FindComponent(go, o.key());
        if (!comp) {
            Fail(where, fmt::format("field \"overrides\": the prefab has no \"{}\"", o.key()));
        }
        if (!o.value().is_object()) {
            Fail(where,
                 fmt::format("field \"overrides\": \"{}\" needs an object of fields", o.key()));
        }
        const std::string cwhere = fmt::format("{} ({})", where, o.key());
        JsonFieldReader r(*this, o.value(), cwhere);
        comp->VisitFields(r);
        // Nothing is exempt: unlike in "components", the keys "enabled" and "type" are faults here
        // unless the component itself visits them.
        r.RejectUnknown({});
    }
}

// root is true for the topmost object, and a prefab copy passes it on to the object that gets
// created. Children get false, so only the root carries the building mark and only the root needs
// releasing.
GameObject* TreeBuilder::Impl::Build(const json& desc, Transform* parent, Scene* scene, bool root) {
    // Serves as the name in messages and as a new object's first name. It is worked out before the
    // type check so that a non-object description can still be reported.
    const std::string fallback =
        desc.is_object() && desc.contains("name") && desc["name"].is_string()
            ? desc["name"].get<std::string>()
            : std::string("GameObject");
    const std::string where = fmt::format("object \"{}\"", fallback);
    if (!desc.is_object()) {
        Fail(where, "expected an object description");
    }
    GameObject* go = nullptr;
    if (auto p = desc.find("prefab"); p != desc.end()) {
        if (!p->is_string()) {
            Fail(where, "field \"prefab\": expected a prefab path");
        }
        if (++prefabDepth > kMaxPrefabNesting) {
            Fail(where, "prefabs nested too deeply");
        }
        // Held for the whole nested Build, which reads the prefab's JSON by reference.
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = rt.content().LoadPrefab(p->get<std::string>());
        } catch (const ContentError& e) {
            Fail(where, e.what());
        }
        // The prefab's ids get a table of their own. It is popped before the copy's own header is
        // read, so an "id" beside "prefab" belongs to the surrounding description and can be
        // referred to from there.
        scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
        // The nested call creates the object; this level only adjusts it. If this description
        // copies A, and A copies B, one object results, with B's fields applied first, then A's,
        // then these.
        go = Build(prefab->json(), parent, scene, root);
        scopes.pop_back();
        --prefabDepth;
        ReadObjectHeader(desc, *go, where);
        ReadComponents(desc, *go, where);
        ReadOverrides(desc, *go, where);
    } else {
        // Only real creation counts, so a chain of prefab copies costs one. Object 50000 is
        // accepted and the next one fails.
        if (++objectCount > kMaxObjectsPerBuild) {
            Fail(where, fmt::format("more than {} objects in one build", kMaxObjectsPerBuild));
        }
        auto owned = std::make_unique<GameObject>(fallback);
        owned->SetBuilding(root);
        go = rt.AdoptObject(std::move(owned), scene);
        if (built) {
            // Recorded before its description is read, so DiscardBuilt finds the object when a bad
            // field throws.
            built->push_back(go);
        }
        if (parent) {
            go->transform().SetParent(parent, false);
        }
        ReadObjectHeader(desc, *go, where);
        ReadComponents(desc, *go, where);
    }
    // Also runs for a prefab copy, whose listed children are added to those the prefab brought.
    if (auto c = desc.find("children"); c != desc.end()) {
        if (!c->is_array()) {
            Fail(where, "field \"children\": expected an array");
        }
        for (const json& child : *c) {
            Build(child, &go->transform(), scene, false);
        }
    }
    return go;
}

TreeBuilder::TreeBuilder(Runtime& rt, std::string source)
    : impl_(std::make_unique<Impl>(rt, std::move(source))) {
    impl_->built = &built_;
}

TreeBuilder::~TreeBuilder() = default;

// The returned root is still in the building state, and its references stay unresolved until
// Finish.
GameObject* TreeBuilder::Build(const json& desc, Transform* parent, Scene* scene) {
    return impl_->Build(desc, parent, scene, true);
}

GameObject* TreeBuilder::BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene) {
    // A factory template has no JSON to read: only the root is made and recorded here, and the
    // factory fills it in.
    if (!prefab.isJson()) {
        auto owned = std::make_unique<GameObject>(prefab.name());
        owned->SetBuilding(true);
        GameObject* go = impl_->rt.AdoptObject(std::move(owned), scene);
        built_.push_back(go);
        if (parent) {
            go->transform().SetParent(parent, false);
        }
        prefab.factory()(*go);
        return go;
    }
    // Faults met while building the prefab must name its own source, so the builder's is swapped
    // out for the duration.
    const std::string saved = impl_->source;
    impl_->source = prefab.source();
    impl_->scopes.push_back(std::make_shared<std::map<std::string, GameObject*>>());
    GameObject* go = impl_->Build(prefab.json(), parent, scene, true);
    impl_->scopes.pop_back();
    impl_->source = saved;
    return go;
}

// Only parentless objects are passed to Destroy; children are left to go with their root.
void TreeBuilder::DiscardBuilt() {
    for (GameObject* go : built_) {
        if (!go->transform().parent()) {
            impl_->rt.Destroy(go);
        }
    }
    built_.clear();
}

// Call after the last Build, since a reference may point to an object built later. An id is sought
// only in the table that was current where the reference was read, so a prefab's references do not
// reach ids outside it.
void TreeBuilder::Finish() {
    for (const PendingRef& r : impl_->refs) {
        auto it = r.scope->find(r.id);
        if (it == r.scope->end()) {
            impl_->Fail(r.where, fmt::format("no object with id \"{}\"", r.id));
        }
        if (!r.assign(r.index, it->second)) {
            impl_->Fail(r.where,
                        fmt::format("object \"{}\" has no component of the field's type", r.id));
        }
    }
    impl_->refs.clear();
}

// Counts from the description alone, without loading prefabs: a copy counts as 1 plus the children
// listed beside it. An object with two plain children gives 3.
size_t TreeBuilder::CountObjects(const json& desc) {
    if (!desc.is_object()) {
        return 1;
    }
    size_t n = 1;
    if (auto c = desc.find("children"); c != desc.end() && c->is_array()) {
        for (const json& child : *c) {
            n += CountObjects(child);
        }
    }
    return n;
}

}  // namespace engine

// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and a
// list of components. Objects are created and destroyed only through the Runtime, which owns
// them; a destroyed object is removed at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {

class Scene;
class Runtime;

class GameObject final : public Object {
  public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Takes effect for physics in the next physics step.
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and not still being built. The answer is kept until
    // this object's active or build flag, or one above it, or its chain of parents changes:
    // the frame's loops ask it of every component, and those changes are rare.
    bool activeInHierarchy() const {
        if (activeStale_) {
            activeKnown_ = ActiveUpTheChain();
            activeStale_ = false;
        }
        return activeKnown_;
    }
    void SetActive(bool active);
    // Loader use: an object being built is inactive and gets no callbacks until the loader
    // clears the flag and activates it.
    bool IsBuilding() const { return building_; }
    void SetBuilding(bool b) {
        building_ = b;
        MarkActivityStale();
        ++activationChanges_;
        if (!b) {
            ++wakeChanges_;
        }
    }
    // Counts every change of what is active in the hierarchy or enabled (activation and
    // deactivation, reparenting, building, enabling and disabling, new components), so that a
    // kept list of found components knows when to search again.
    static std::uint64_t ActivationChanges() { return activationChanges_; }
    // Counts only the changes that can make an object active in the hierarchy or a component
    // enabled (activation, reparenting under an active parent, building done, enabling, new
    // components), so that a search for components that became active can skip the frames in
    // which none of them happened.
    static std::uint64_t WakeChanges() { return wakeChanges_; }
    // Marked for destruction at the end of this frame.
    bool IsDestroying() const { return destroying_; }

    // A member inherited unchanged from Component keeps Component's member-pointer type.
    template <class T>
    static constexpr unsigned OverriddenFrameCallbacks() {
        using Hook = void (Component::*)();
        using TriggerHook = void (Component::*)(Collider&);
        return (std::is_same_v<decltype(&T::Update), Hook> ? 0u : kCallsUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : kCallsLateUpdate) |
               (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0u : kCallsFixedUpdate) |
               (std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ? 0u
                                                                          : kCallsTriggerEnter) |
               (std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ? 0u : kCallsTriggerStay) |
               (std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ? 0u : kCallsTriggerExit);
    }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        raw->callbacks_ = OverriddenFrameCallbacks<T>();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its parents; only objects active in the hierarchy unless
    // includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) {
                continue;
            }
            if (T* c = go.GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    // This object and all descendants, depth first in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any component attached so far overrides the callback (a FrameCallback bit): a
    // cheap test that lets a whole object be passed over.
    bool AnyComponentOverrides(FrameCallback cb) const { return (componentCallbacks_ & cb) != 0; }

  private:
    friend class Runtime;
    friend class SceneManager;
    friend class Transform;
    friend class Component;

    template <class T>
    static void CollectInChildren(const GameObject& go, bool includeInactive,
                                  std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy()) {
            return;
        }
        for (const auto& c : go.components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const Transform* child : go.transform_.children()) {
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
        }
    }

    void AttachComponent(std::unique_ptr<Component> c);
    bool ActiveUpTheChain() const;
    // After a change that can turn this object and those below it active or inactive, before
    // anything hears of it.
    void MarkActivityStale();
    // Delivers Awake/OnEnable or OnDisable to this subtree after a change of hierarchy activity.
    void RefreshActivation();

    static inline std::uint64_t activationChanges_ = 0;
    static inline std::uint64_t wakeChanges_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool building_ = false;  // still being built by a loader or Instantiate
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Runtime* runtime_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    unsigned componentCallbacks_ = 0;  // the callbacks_ of every component attached, or-ed
    mutable bool activeStale_ = true;
    mutable bool activeKnown_ = false;
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine

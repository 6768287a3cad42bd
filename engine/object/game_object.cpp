/*
 * Works out whether an object is active and carries a change of activity down its subtree. The
 * kept answers are marked stale first and the hooks run after that, parents before children, since
 * a hook that asks activeInHierarchy must get the new answer. A component attached to an object
 * that has a runtime is registered, then woken if the object is active.
 */
#include "engine/object/game_object.h"

#include "engine/runtime.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_.gameObject_ = this;
    transform_.awoken_ = true;
}

GameObject::~GameObject() = default;

bool GameObject::ActiveUpTheChain() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!go.activeSelf_ || go.building_) {
            return false;
        }
    }
    return true;
}

void GameObject::MarkActivityStale() {
    // Goes on through objects that are already stale: ActiveUpTheChain reads flags, not the
    // parents' kept answers, so a stale parent can have a child with a fresh one.
    activeStale_ = true;
    for (Transform* child : transform_.children()) {
        child->gameObject().MarkActivityStale();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) {
        return;
    }
    layer_ = layer;
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->OnLayerChanged();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    MarkActivityStale();
    RefreshActivation();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    componentCallbacks_ |= raw->callbacks_;
    components_.push_back(std::move(c));
    if (runtime_) {
        runtime_->RegisterComponent(raw);
        if (activeInHierarchy()) {
            runtime_->NotifyAwakeAndEnable(*raw);
        }
    }
}

void GameObject::RefreshActivation() {
    ++activationChanges_;
    const bool active = activeInHierarchy();
    if (active) {
        ++wakeChanges_;
        // By index, because a hook may attach components and so move the vector's storage.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (runtime_) {
                runtime_->NotifyAwakeAndEnable(*components_[i]);
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.enabledCalled_) {
                // Cleared first, so a SetEnabled(false) inside OnDisable does not deliver it
                // again.
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
        if (runtime_) {
            runtime_->OnObjectDeactivated(*this);
        }
    }
    // Children may change what their parent's activation did; iterate over a copy.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        GameObject& cg = child->gameObject();
        // A child switched off itself stays inactive whatever its parents do, so nothing below it
        // changed either.
        if (cg.activeSelf_) {
            cg.RefreshActivation();
        }
    }
}

}  // namespace engine

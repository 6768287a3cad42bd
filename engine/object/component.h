// Component: a unit of behaviour attached to a GameObject. The runtime calls its hooks in the
// frame order written down in engine/runtime.cpp; each hook's comment says when it runs.
// Components own their routines and delayed invocations, which end with the component.
#pragma once

#include <functional>
#include <string>

#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class FieldVisitor;

// Per-frame and trigger callbacks a component type overrides; the runtime keeps a list for each
// per-frame callback and calls only the components on it, and trigger events skip components
// that would ignore them.
enum FrameCallback : unsigned {
    kCallsUpdate = 1u << 0,
    kCallsLateUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
    kCallsTriggerEnter = 1u << 3,
    kCallsTriggerStay = 1u << 4,
    kCallsTriggerExit = 1u << 5,
    kAllFrameCallbacks = kCallsUpdate | kCallsLateUpdate | kCallsFixedUpdate | kCallsTriggerEnter |
                         kCallsTriggerStay | kCallsTriggerExit,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Behaviour switch; a disabled component gets no per-frame callbacks. Changing it calls
    // OnEnable/OnDisable when the object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its object active in the hierarchy (defined with GameObject: the frame's loops
    // ask it of every component).
    inline bool isActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    // Whether the component's type overrides the callback (a FrameCallback bit); a component
    // not made through AddComponent counts as overriding every one.
    bool Overrides(FrameCallback cb) const { return (callbacks_ & cb) != 0; }

    // Lifecycle hooks.
    // Once, when the object is first active in the hierarchy (at once on instantiation).
    virtual void Awake() {}
    // Each time the component becomes enabled and active in the hierarchy (right after Awake).
    virtual void OnEnable() {}
    // Once, in the frame after the component became active, before its first Update.
    virtual void Start() {}
    // Every frame, after the fixed steps of the frame.
    virtual void Update() {}
    // Every frame, after routines, delayed invocations and tweens.
    virtual void LateUpdate() {}
    // Every physics step, before the physics world steps.
    virtual void FixedUpdate() {}
    // When the component stops being enabled and active in the hierarchy.
    virtual void OnDisable() {}
    // When its object is destroyed, at the end of the frame of the Destroy call.
    virtual void OnDestroy() {}
    // Physics trigger callbacks, delivered after each physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Called when the object's layer changes (physics refreshes its filters here).
    virtual void OnLayerChanged() {}

    // Content fields by name; scene and prefab files are read through this.
    virtual void VisitFields(FieldVisitor& /*v*/) {}

    // Routines: started at once (running to their first wait); stopped when the object is
    // deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle h);
    void StopAllCoroutines();

    // Delayed invocation of a named operation; CancelInvoke(name) cancels every pending one of
    // that name on this component.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

  private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    unsigned callbacks_ = kAllFrameCallbacks;  // which per-frame callbacks the type overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
};

}  // namespace engine

/*
 * Switches a component on and off and hands its routines and delayed calls to the runtime's two
 * schedulers. The component keeps no list of either; it passes itself along as the owner, which
 * lets StopAllCoroutines and CancelInvoke act on its own entries. SetEnabled shares enabledCalled_
 * with GameObject::RefreshActivation, and that flag keeps OnEnable and OnDisable in pairs.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/time/invoke_scheduler.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) {
        return;
    }
    enabled_ = e;
    ++GameObject::activationChanges_;
    if (e) {
        ++GameObject::wakeChanges_;
    }
    // On an inactive object only the flag and the counts change; hooks wait for RefreshActivation.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        return;
    }
    if (e && !enabledCalled_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) gets its OnDisable
        // at once.
        enabledCalled_ = true;
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine r) {
    return Runtime::Get().routines().Start(*this, std::move(r));
}

void Component::StopCoroutine(RoutineHandle h) {
    Runtime::Get().routines().Stop(h);
}

void Component::StopAllCoroutines() {
    Runtime::Get().routines().StopAllOf(*this);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    Runtime::Get().invokes().Schedule(*this, name, delaySeconds, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    Runtime::Get().invokes().Schedule(*this, name, delaySeconds, repeatSeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    Runtime::Get().invokes().Cancel(*this, &name);
}

void Component::CancelInvoke() {
    Runtime::Get().invokes().Cancel(*this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    return Runtime::Get().invokes().IsPending(*this, name);
}

}  // namespace engine

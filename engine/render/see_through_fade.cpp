/*
 * Eases each object between solid and see-through, keeping its entry from frame to frame only
 * while its amount is above zero. BeginFrame must come before the frame's Visit calls, which stamp
 * entries with its number, and EndFrame after them, as it drops entries without that stamp.
 */
#include "engine/render/see_through_fade.h"

#include <algorithm>

namespace engine {

float SeeThroughFade::Step(bool wanted, float dt) {
    if (wanted) {
        since = 0.0f;
        amount = std::min(1.0f, amount + dt / kFadeIn);
    } else {
        since += dt;
        if (since > kHold) {
            amount = std::max(0.0f, amount - dt / kFadeOut);
        }
    }
    return amount;
}

void SeeThroughFades::BeginFrame(float dt) {
    ++frame_;
    dt_ = dt;
}

SeeThroughFades::Look SeeThroughFades::Visit(const void* key, bool wanted, float alpha) {
    auto it = fades_.find(key);
    if (it == fades_.end()) {
        if (!wanted) {
            return {};
        }
        it = fades_.emplace(key, Entry{}).first;
    }
    Entry& e = it->second;
    e.frame = frame_;
    if (wanted) {
        e.alpha = alpha;
    }
    const float amount = e.fade.Step(wanted, dt_);
    if (!wanted && !(amount > 0.0f)) {
        return {};
    }
    // Blends from 1 towards the alpha asked for: with alpha 0.4 and amount 0.5 this gives 0.7.
    return {true, 1.0f + (e.alpha - 1.0f) * amount};
}

void SeeThroughFades::EndFrame() {
    for (auto it = fades_.begin(); it != fades_.end();) {
        const Entry& e = it->second;
        if (e.frame != frame_ || !(e.fade.amount > 0.0f)) {
            it = fades_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

/*
 * Keeps the list of tweens, steps it and marks entries dead on request. The creating calls put a
 * new tween in the list and return a weak handle, so the list is what keeps it alive. Killing only
 * sets a flag; entries are removed at the end of Update alone, which lets callbacks create or kill
 * tweens while the list is being walked.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/tween/rotation_tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Update(float dt, float unscaledDt) {
    // A depth rather than a flag: if a callback calls Update again, the inner call must not erase
    // entries, or the outer loop's index and n would no longer fit the list.
    ++updating_;
    // By index, over the tweens present at the start: callbacks may add tweens (the vector may
    // grow and move) or kill any of them (they are only marked here).
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the tween alive and reachable while its callbacks make the vector grow.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->IsActive() && !t->nested_) {
            t->Advance(t->ignoreTimeScale_ ? unscaledDt : dt);
        }
    }
    --updating_;
    if (updating_ == 0) {
        // Nested tweens leave too; from then on this list no longer keeps them alive.
        std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->nested_; });
    }
}

std::shared_ptr<Tween> TweenManager::Adopt(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return tween;
}

TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
    return TweenHandle(
        Adopt(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), end, duration)));
}

TweenHandle TweenManager::To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                             Vector3 end, float duration) {
    return TweenHandle(Adopt(
        std::make_shared<ValueTween<Vector3>>(std::move(get), std::move(set), end, duration)));
}

TweenHandle TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                             float duration) {
    return TweenHandle(
        Adopt(std::make_shared<ValueTween<Color>>(std::move(get), std::move(set), end, duration)));
}

TweenHandle TweenManager::To(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                             Quaternion end, float duration) {
    return TweenHandle(
        Adopt(std::make_shared<RotationTween>(std::move(get), std::move(set), end, duration)));
}

TweenHandle TweenManager::RotateBy(std::function<Quaternion()> get,
                                   std::function<void(Quaternion)> set, Vector3 deltaEuler,
                                   float duration) {
    return TweenHandle(Adopt(
        std::make_shared<RotateByTween>(std::move(get), std::move(set), deltaEuler, duration)));
}

SequenceHandle TweenManager::CreateSequence() {
    return SequenceHandle(Adopt(std::make_shared<Sequence>()));
}

int TweenManager::KillMatching(const void* target, const std::string_view* property) {
    // An untagged tween is not "the tween on nothing"; never match a null target.
    if (!target) {
        return 0;
    }
    int n = 0;
    for (const auto& t : tweens_) {
        if (!t->IsActive() || t->nested_) {
            continue;
        }
        if (t->Matches(target, property)) {
            t->killed_ = true;
            ++n;
        } else {
            // Nested tweens, skipped above, are reached through their sequence here. A sequence
            // that matches by its own tag counts as 1 and its children are not searched.
            n += t->KillNested(target, property);
        }
    }
    return n;
}

int TweenManager::Kill(const void* target) {
    return KillMatching(target, nullptr);
}

int TweenManager::Kill(const void* target, std::string_view property) {
    // A pointer to an empty name matches only tweens without a property name, whereas the null
    // passed above matches any.
    return KillMatching(target, &property);
}

int TweenManager::KillAll() {
    int n = 0;
    for (const auto& t : tweens_) {
        if (t->IsActive() && !t->nested_) {
            t->killed_ = true;
            ++n;
        }
    }
    return n;
}

int TweenManager::ActiveCount() const {
    // Dead entries can stay in the list until an Update ends, so its size alone could be too high.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return t->IsActive() && !t->nested_;
    }));
}

}  // namespace engine

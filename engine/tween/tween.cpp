#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    killed_ = true;
}

void Tween::Complete() {
    if (killed_ || nested_) {
        return;
    }
    const int loops = EffectiveLoops();
    if (Show(loops > 0 ? loops - 1 : loop_, LoopDuration())) {
        Finish();
    }
}

bool Tween::Alive() {
    if (!killed_ && link_ && !link_->alive) {
        killed_ = true;
    }
    return !killed_;
}

bool Tween::Matches(const void* target, const std::string_view* property) const {
    return target_ == target && (!property || property_ == *property);
}

void Tween::Render(int loop, double local) {
    const double d = LoopDuration();
    const float t = d > 0.0 ? static_cast<float>(local / d) : 1.0f;
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Apply(Evaluate(ease_, backwards ? 1.0f - t : t), loopType_ == LoopType::Incremental ? loop : 0);
}

void Tween::Rewind() {
    if (begun_ && Alive()) {
        loop_ = 0;
        Render(0, 0.0);
    }
}

void Tween::Advance(double dt) {
    if (!Alive()) {
        return;
    }
    elapsed_ += std::max(dt, 0.0);
    if (elapsed_ < delay_) {
        return;
    }
    if (Seek(elapsed_ - delay_)) {
        Finish();
    }
}

bool Tween::Seek(double pos) {
    const double d = LoopDuration();
    const int loops = EffectiveLoops();
    // A zero-length tween has nothing to play over time, loops or not: it ends at once.
    if (d <= 0.0) {
        return Show(loops > 0 ? loops - 1 : 0, 0.0);
    }
    const double whole = std::floor(std::max(pos, 0.0) / d);
    if (loops > 0 && whole >= loops) {
        return Show(loops - 1, d);
    }
    // Far beyond any real play time, but keeps the loop count inside an int.
    const int loop = static_cast<int>(std::min(whole, 1e9));
    Show(loop, pos - whole * d);
    return false;
}

bool Tween::Show(int loop, double local) {
    if (!Alive()) {
        return false;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    loop_ = loop;
    Render(loop, local);
    if (killed_) {
        return false;
    }
    if (onUpdate_) {
        onUpdate_();
    }
    return !killed_;
}

void Tween::Finish() {
    killed_ = true;
    // Taken out first so that the callback runs once even if it completes this tween again.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) {
        done();
    }
}

}  // namespace engine

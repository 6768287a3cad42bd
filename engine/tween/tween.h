// Tween: the shared timing of every tween (delay, loops, ease, time source, callbacks, target
// tag and lifetime link) and TweenHandle, the user's weak grip on one. The tween manager owns
// tweens; handles never keep one alive and turn into no-ops once it is gone. Value reading and
// writing belong to the subclasses; nothing here touches objects directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

class Sequence;
class TweenManager;
template <class Self>
class TweenControls;

class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool IsActive() const { return !killed_; }
    // Stops the tween where it is; with complete it first jumps to the end and fires the
    // completion callback.
    void Kill(bool complete = false);
    // Jumps to the end state (the end of the current loop when looping without end), fires the
    // completion callback and stops. Tweens inside a sequence follow their sequence instead.
    void Complete();

    // Length of one loop, seconds.
    virtual double LoopDuration() const { return duration_; }
    // Delay plus every loop; an endless tween counts one loop (the most a sequence plays of it).
    double Span() const { return delay_ + EffectiveLoops() * LoopDuration(); }

  protected:
    Tween(float duration, Ease ease) : ease_(ease), duration_(duration) {}

    // Reads start values. Runs once, when the tween first plays after its delay.
    virtual void Begin() {}
    // Writes the value at `eased` progress through a loop; `increments` counts the loops already
    // finished when loops are incremental (0 otherwise).
    virtual void Apply(float /*eased*/, int /*increments*/) {}
    // Shows the state `local` seconds into loop `loop`.
    virtual void Render(int loop, double local);
    // Back to the start state, as a restarting sequence needs of its children.
    virtual void Rewind();
    // Kills tweens held inside this one that match; returns how many.
    virtual int KillNested(const void* /*target*/, const std::string_view* /*property*/) {
        return 0;
    }

    // True while the linked object (if any) lives; kills the tween silently otherwise, so that
    // nothing reads or writes a destroyed object.
    bool Alive();
    bool Matches(const void* target, const std::string_view* property) const;
    int EffectiveLoops() const { return loops_ < 0 && nested_ ? 1 : loops_; }

    Ease ease_;
    LoopType loopType_ = LoopType::Restart;
    bool killed_ = false;
    bool begun_ = false;
    bool nested_ = false;
    std::function<void()> onComplete_;

  private:
    friend class Sequence;
    friend class TweenManager;
    template <class Self>
    friend class TweenControls;

    // Advances a top-level tween by dt seconds of its time source.
    void Advance(double dt);
    // Shows `pos` seconds after the delay; true once the last loop has ended.
    bool Seek(double pos);
    // Begins if needed, renders and reports the update; false if the tween died on the way.
    bool Show(int loop, double local);
    void Finish();

    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    bool ignoreTimeScale_ = false;
    std::function<void()> onUpdate_;
    const void* target_ = nullptr;
    std::string property_;
    std::shared_ptr<LifeToken> link_;
    double elapsed_ = 0.0;
    int loop_ = 0;
};

// Settings and controls shared by the handles of plain tweens and of sequences. Every setter
// returns the handle so that settings chain; all of them are safe on a finished tween.
// Timing settings (delay, loops, time source) are fixed once a tween has begun or has been
// placed in a sequence.
template <class Self>
class TweenControls {
  public:
    Self SetEase(Ease ease) const {
        if (auto t = ptr_.lock()) {
            t->ease_ = ease;
        }
        return Me();
    }
    Self SetDelay(float seconds) const {
        if (auto t = Unlocked()) {
            t->delay_ = seconds > 0.0f ? seconds : 0.0f;
        }
        return Me();
    }
    // n = -1 (or any negative) loops without end; 0 counts as 1.
    Self SetLoops(int n, LoopType type = LoopType::Restart) const {
        if (auto t = Unlocked()) {
            t->loops_ = n < 0 ? -1 : (n == 0 ? 1 : n);
            t->loopType_ = type;
        }
        return Me();
    }
    // Runs on unscaled time, so that pauses and slow motion do not hold it.
    Self SetUpdate(bool ignoreTimeScale) const {
        if (auto t = Unlocked()) {
            t->ignoreTimeScale_ = ignoreTimeScale;
        }
        return Me();
    }
    Self OnComplete(std::function<void()> fn) const {
        if (auto t = ptr_.lock()) {
            t->onComplete_ = std::move(fn);
        }
        return Me();
    }
    Self OnUpdate(std::function<void()> fn) const {
        if (auto t = ptr_.lock()) {
            t->onUpdate_ = std::move(fn);
        }
        return Me();
    }
    // Tags the tween so that TweenManager::Kill(target[, property]) finds it.
    Self SetTarget(const void* target, std::string_view property = {}) const {
        if (auto t = ptr_.lock()) {
            t->target_ = target;
            t->property_ = std::string(property);
        }
        return Me();
    }
    // Once the token reads dead the tween stops silently: no setter, no callbacks.
    Self SetLink(std::shared_ptr<LifeToken> token) const {
        if (auto t = ptr_.lock()) {
            t->link_ = std::move(token);
        }
        return Me();
    }

    bool IsActive() const {
        auto t = ptr_.lock();
        return t && t->IsActive();
    }
    void Kill(bool complete = false) const {
        if (auto t = ptr_.lock()) {
            t->Kill(complete);
        }
    }
    void Complete() const {
        if (auto t = ptr_.lock()) {
            t->Complete();
        }
    }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<Tween> p) : ptr_(std::move(p)) {}

    std::shared_ptr<Tween> Unlocked() const {
        auto t = ptr_.lock();
        return t && !t->begun_ && !t->nested_ ? t : nullptr;
    }
    Self Me() const { return static_cast<const Self&>(*this); }

    std::weak_ptr<Tween> ptr_;
};

class TweenHandle : public TweenControls<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> p) : TweenControls(std::move(p)) {}

  private:
    friend class SequenceHandle;
    std::shared_ptr<Tween> Lock() const { return ptr_.lock(); }
};

}  // namespace engine

// Sequence: a tween that plays other tweens, intervals and callbacks on one timeline, and
// SequenceHandle, the user's weak grip on one. Children belong to the sequence once placed and
// no longer run on their own. Items can only be added before the sequence begins.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
  public:
    Sequence() : Tween(0.0f, Ease::Linear) {}

    double LoopDuration() const override { return length_; }

    // Each returns false (and changes nothing) once the sequence has begun, or when the tween
    // is already gone, already running or already inside a sequence.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(double at, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double at, std::function<void()> fn);

  protected:
    void Begin() override;
    void Render(int loop, double local) override;
    void Rewind() override;
    int KillNested(const void* target, const std::string_view* property) override;

  private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<Tween> tween;  // or else a callback
        std::function<void()> callback;
        bool done = false;  // completed (tween) or fired (callback) in this loop
    };

    bool Open() const { return !begun_ && !killed_ && !nested_; }
    bool Place(double at, const std::shared_ptr<Tween>& tween);
    // Timeline position for `local` seconds into loop `loop` (yoyo loops run backwards).
    double PositionAt(int loop, double local) const;
    // Plays from the current position to `pos`, stopping at every item boundary in between so
    // that callbacks and completions fire in time order even in one long step.
    void PlayTo(double pos);
    void Reach(double pos, bool forward);
    void RewindItems();

    std::vector<Item> items_;    // ordered by start time, then by insertion
    std::vector<double> marks_;  // sorted item boundaries, fixed at Begin
    double length_ = 0.0;
    double lastAt_ = 0.0;  // start of the last tween placed, where Join puts the next
    double pos_ = 0.0;
    int playedLoop_ = 0;
};

class SequenceHandle : public TweenControls<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Tween> p) : TweenControls(std::move(p)) {}

    // Adds at the end of everything placed so far.
    SequenceHandle Append(const TweenHandle& tween) const;
    // Adds to run alongside the last tween placed.
    SequenceHandle Join(const TweenHandle& tween) const;
    // Adds at `atTime` seconds from the start of the sequence.
    SequenceHandle Insert(float atTime, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> fn) const;
    SequenceHandle InsertCallback(float atTime, std::function<void()> fn) const;

    // Lets a sequence be placed inside another one.
    operator TweenHandle() const { return TweenHandle(ptr_); }

  private:
    std::shared_ptr<Sequence> Get() const;
};

}  // namespace engine

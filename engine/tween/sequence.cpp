/*
 * Lays tweens, gaps and callbacks on one timeline and plays it as a single tween. The adding
 * methods fill items_ in start order and grow length_, until Begin turns the items into sorted
 * marks. After that Render converts a loop and local time to a position, PlayTo walks there mark
 * by mark, and Reach seeks children and fires callbacks at each stop. A callback can kill the
 * sequence midway, so all three check killed_ before going on.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

namespace engine {

bool Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    // Open() also refuses a sequence that is itself nested. Its contents are frozen once placed,
    // so adding cannot outgrow the span its parent measured, and two sequences cannot contain each
    // other.
    if (!Open() || !tween || tween.get() == this || !tween->IsActive() || tween->begun_ ||
        tween->nested_) {
        return false;
    }
    tween->nested_ = true;
    at = std::max(at, 0.0);
    Item item;
    item.at = at;
    item.tween = tween;
    // Stable by start time, so that items at the same time keep the order they were added in.
    auto where = std::upper_bound(items_.begin(), items_.end(), at,
                                  [](double t, const Item& i) { return t < i.at; });
    items_.insert(where, std::move(item));
    // Join reads lastAt_, and only placed tweens set it: after a tween at 2 and a callback at 5,
    // Join still places at 2.
    lastAt_ = at;
    length_ = std::max(length_, at + tween->Span());
    return true;
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) {
    return Place(length_, tween);
}

bool Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return Place(lastAt_, tween);
}

bool Sequence::Insert(double at, const std::shared_ptr<Tween>& tween) {
    return Place(at, tween);
}

bool Sequence::AppendInterval(float seconds) {
    if (!Open()) {
        return false;
    }
    // An interval has no item and only pushes length_ out: on a 2 s sequence, an interval of 1
    // makes the next Append start at 3.
    length_ += std::max(seconds, 0.0f);
    return true;
}

bool Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(length_, std::move(fn));
}

bool Sequence::InsertCallback(double at, std::function<void()> fn) {
    if (!Open() || !fn) {
        return false;
    }
    at = std::max(at, 0.0);
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    auto where = std::upper_bound(items_.begin(), items_.end(), at,
                                  [](double t, const Item& i) { return t < i.at; });
    items_.insert(where, std::move(item));
    length_ = std::max(length_, at);
    return true;
}

void Sequence::Begin() {
    for (const Item& i : items_) {
        if (i.tween) {
            // The marks are where the child starts moving, after its delay, and where its last
            // loop ends: at 1, delay 0.5 and two loops of 1 s give 1.5 and 3.5.
            const double start = i.at + i.tween->delay_;
            marks_.push_back(start);
            marks_.push_back(start + i.tween->EffectiveLoops() * i.tween->LoopDuration());
        } else {
            marks_.push_back(i.at);
        }
    }
    std::sort(marks_.begin(), marks_.end());
    marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
}

double Sequence::PositionAt(int loop, double local) const {
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // Linear stays in double, so that item boundaries are hit exactly.
    if (ease_ == Ease::Linear) {
        const double p = std::clamp(local, 0.0, length_);
        // For a length of 4, local 1 gives 1 in loop 0 and 3 in loop 1 of a yoyo.
        return backwards ? length_ - p : p;
    }
    const float t = length_ > 0.0 ? static_cast<float>(local / length_) : 1.0f;
    const float eased = Evaluate(ease_, backwards ? 1.0f - t : t);
    return std::clamp(static_cast<double>(eased), 0.0, 1.0) * length_;
}

void Sequence::Render(int loop, double local) {
    // Finish each loop passed over before starting the next; incremental loops have no meaning
    // for a timeline of other tweens and restart like Restart does.
    while (playedLoop_ < loop) {
        // With linear restart loops of 2 s, Render(1, 0.1) from 1.8 in loop 0 plays to 2, rewinds,
        // then plays from 0 to 0.1. A yoyo skips the rewind because its next loop starts where
        // this one ended.
        PlayTo(PositionAt(playedLoop_, length_));
        if (killed_) {
            return;
        }
        ++playedLoop_;
        if (loopType_ != LoopType::Yoyo) {
            RewindItems();
        }
    }
    // Only a parent sequence playing backwards moves us to an earlier loop.
    while (playedLoop_ > loop) {
        PlayTo(PositionAt(playedLoop_, 0.0));
        if (killed_) {
            return;
        }
        --playedLoop_;
        if (loopType_ != LoopType::Yoyo) {
            pos_ = length_;
        }
    }
    PlayTo(PositionAt(loop, local));
}

void Sequence::Rewind() {
    if (begun_ && Alive()) {
        RewindItems();
        playedLoop_ = 0;
    }
}

void Sequence::RewindItems() {
    // Latest first, so that a property several children touch ends at the earliest one's start.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && !it->tween->killed_) {
            it->tween->Rewind();
        }
        it->done = false;
    }
    pos_ = 0.0;
}

void Sequence::PlayTo(double pos) {
    const bool forward = pos >= pos_;
    for (;;) {
        double next = pos;
        if (forward) {
            // Only marks strictly after pos_ count, or the walk would stay on the one it stands
            // on. From 0.5 to 4 with marks 0, 1 and 3 it stops at 1, 3 and 4.
            auto it = std::upper_bound(marks_.begin(), marks_.end(), pos_);
            if (it != marks_.end() && *it < pos) {
                next = *it;
            }
        } else {
            auto it = std::lower_bound(marks_.begin(), marks_.end(), pos_);
            if (it != marks_.begin() && *(it - 1) > pos) {
                next = *(it - 1);
            }
        }
        pos_ = next;
        Reach(next, forward);
        if (killed_ || next == pos) {
            return;
        }
    }
}

void Sequence::Reach(double pos, bool forward) {
    // Indexes, not iterators: callbacks run from here and may do anything but add items (the
    // sequence has begun, so adding is refused).
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            if (forward && !item.done && pos >= item.at) {
                item.done = true;
                item.callback();
                if (killed_) {
                    return;
                }
            }
            continue;
        }
        Tween& child = *item.tween;
        if (child.killed_) {
            continue;
        }
        const double local = pos - item.at - child.delay_;
        const double span = child.EffectiveLoops() * child.LoopDuration();
        if (forward) {
            if (local < 0.0 || item.done) {
                continue;
            }
            // Capping at span makes a long step land exactly on the child's end. Once set, done
            // keeps later forward steps from seeking the child or calling onComplete_ again.
            if (child.Seek(std::min(local, span))) {
                item.done = true;
                if (child.onComplete_) {
                    child.onComplete_();
                }
                if (killed_) {
                    return;
                }
            }
        } else if (child.begun_) {
            // Clamping puts a child that was passed over entirely at its own start, and clearing
            // done lets it complete again when playback turns forward.
            child.Seek(std::clamp(local, 0.0, span));
            item.done = false;
        }
    }
}

int Sequence::KillNested(const void* target, const std::string_view* property) {
    int n = 0;
    for (Item& item : items_) {
        if (!item.tween || item.tween->killed_) {
            continue;
        }
        if (item.tween->Matches(target, property)) {
            // Marked rather than erased, so the indexes of a Reach in progress stay valid. A
            // matched child counts as one, and its own children are not searched.
            item.tween->killed_ = true;
            ++n;
        } else {
            n += item.tween->KillNested(target, property);
        }
    }
    return n;
}

std::shared_ptr<Sequence> SequenceHandle::Get() const {
    // Only sequences are ever put in a SequenceHandle.
    return std::static_pointer_cast<Sequence>(ptr_.lock());
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    if (auto s = Get()) {
        // The bool result is dropped to keep the chain going: a refused tween, or a sequence that
        // no longer exists, leaves the call without effect.
        s->Append(tween.Lock());
    }
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    if (auto s = Get()) {
        s->Join(tween.Lock());
    }
    return *this;
}

SequenceHandle SequenceHandle::Insert(float atTime, const TweenHandle& tween) const {
    if (auto s = Get()) {
        s->Insert(atTime, tween.Lock());
    }
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (auto s = Get()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> fn) const {
    if (auto s = Get()) {
        s->AppendCallback(std::move(fn));
    }
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> fn) const {
    if (auto s = Get()) {
        s->InsertCallback(atTime, std::move(fn));
    }
    return *this;
}

}  // namespace engine

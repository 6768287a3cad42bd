/*
 * Owns the coroutine frames of started routines and resumes them from two entry points, one for
 * physics steps and one for the other waits. A co_await leaves its condition in the promise, Ready
 * tests it, and Resume clears it and runs the routine to its next suspension. Stopping sets
 * `finished`, and Compact frees what is left of the frame and removes the entry. While resuming_
 * is above zero some routine is on the call stack, so Stop and Compact free no frame and no entry
 * is removed.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"

namespace engine {

namespace {
// Timers due within this margin count as due, so that 60 frames of 1/60 s reach one second.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

double RoutineNow() {
    return Runtime::Get().clock().time;
}
std::uint64_t RoutineFrameNow() {
    return Runtime::Get().clock().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle) {
            e->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine r) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = r.Release();
    e->owner = &owner;
    e->ownerLife = owner.Life();
    if (!e->handle) {
        return {};
    }
    const RoutineHandle h{e->id};
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    // Entries are held by pointer, so raw stays valid if the routine starts others and entries_
    // reallocates. The raised depth turns nested Compact calls into no-ops until the outermost
    // routine has returned.
    ++resuming_;
    Resume(*raw);
    --resuming_;
    Compact();
    return h;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.finished || !e.handle) {
        return;
    }
    e.handle.promise().wait = {};
    e.handle.resume();
    if (e.handle.done()) {
        e.finished = true;
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_) {
        if (e->id == h.id && !e->finished) {
            e->finished = true;
            // A routine may stop itself while running; its frame is freed once it suspends.
            if (e->handle && resuming_ == 0) {
                e->handle.destroy();
                e->handle = {};
            }
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner) {
            e->finished = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOnObject(const GameObject& go) {
    for (auto& e : entries_) {
        // The owner is dereferenced only while its life token says alive, since the component may
        // already be gone.
        if (!e->finished && e->ownerLife->alive && &e->owner->gameObject() == &go) {
            e->finished = true;
        }
    }
    Compact();
}

bool RoutineScheduler::IsFinished(std::uint64_t id) const {
    for (const auto& e : entries_) {
        if (e->id == id) {
            return e->finished;
        }
    }
    // Ids are not reused, so an unknown id belongs to a routine already removed. Id 0 from an
    // empty handle also ends here, so awaiting one does not block for good.
    return true;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return !IsFinished(h.id);
}

bool RoutineScheduler::Ready(const Entry& e, double now, std::uint64_t frame) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Seconds:
            return now + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::Frame:
            // Strictly greater, so a wait begun in frame 10 ends in frame 11 at the earliest.
            return frame > w.frame;
        case RoutineWait::Kind::PhysicsStep:
            return false;
        case RoutineWait::Kind::Routine:
            return IsFinished(w.other);
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaiters(double now, std::uint64_t frame) {
    // Several passes so that a routine waiting on another resumes in the frame the other ends.
    bool progressed = true;
    // Limits each routine to one resume per call; otherwise a loop on WaitForSeconds with 0 would
    // be ready again in every pass and the call would not end. Indexes stay matched to entries
    // because nothing is erased before the final Compact.
    std::vector<bool> resumedThisFrame;
    while (progressed) {
        progressed = false;
        const size_t n = entries_.size();
        resumedThisFrame.resize(n, false);
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (resumedThisFrame[i] || e.finished || !e.handle || !e.ownerLife->alive) {
                continue;
            }
            if (!Ready(e, now, frame)) {
                continue;
            }
            resumedThisFrame[i] = true;
            ++resuming_;
            Resume(e);
            --resuming_;
            progressed = true;
        }
    }
    Compact();
}

void RoutineScheduler::ResumePhysicsWaiters() {
    // Routines started during this pass sit at or beyond n, and an index is visited once, so a
    // loop on NextPhysicsStep advances one step per call.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || !e.handle || !e.ownerLife->alive) {
            continue;
        }
        if (e.handle.promise().wait.kind == RoutineWait::Kind::PhysicsStep) {
            ++resuming_;
            Resume(e);
            --resuming_;
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (resuming_ > 0) {
        return;
    }
    for (auto& e : entries_) {
        if (!e->ownerLife->alive) {
            e->finished = true;
        }
        if (e->finished && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    // A routine no longer listed counts as finished for anyone waiting on it.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->finished; }),
                   entries_.end());
}

}  // namespace engine

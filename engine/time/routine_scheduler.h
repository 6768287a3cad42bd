// RoutineScheduler: keeps the started routines of all components, resumes each when its wait
// is over, and drops those whose owner was deactivated or destroyed without resuming them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {

class Component;
class GameObject;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait and keeps it if it has not finished.
    RoutineHandle Start(Component& owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component& owner);
    void StopAllOnObject(const GameObject& go);
    bool IsRunning(RoutineHandle h) const;

    // Resumes routines waiting for seconds, a frame or another routine (frame step 4).
    void ResumeFrameWaiters(double now, std::uint64_t frame);
    // Resumes routines waiting for a physics step (frame step 2).
    void ResumePhysicsWaiters();
    size_t Count() const { return entries_.size(); }
    // Frees finished routines and those whose owner has died.
    void DropFinished() { Compact(); }

  private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerLife;
        bool finished = false;
    };
    bool IsFinished(std::uint64_t id) const;
    bool Ready(const Entry& e, double now, std::uint64_t frame) const;
    void Resume(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;  // depth of routines running right now
};

}  // namespace engine

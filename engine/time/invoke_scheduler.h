// InvokeScheduler: delayed (and repeating) invocations of named operations on components.
// Due invocations run in order of due time, then of scheduling; a cancelled or destroyed
// owner's invocations never run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class Component;

class InvokeScheduler {
  public:
    void Schedule(const Component& owner, const std::string& name, float delay, float repeat,
                  std::function<void()> fn);
    // name == nullptr cancels every invocation of the owner.
    void Cancel(const Component& owner, const std::string* name);
    bool IsPending(const Component& owner, const std::string& name) const;
    // Runs every invocation due at `now` (frame step 4).
    void RunDue(double now);
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t order = 0;
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        double due = 0.0;
        float repeat = -1.0f;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine

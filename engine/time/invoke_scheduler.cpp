/*
 * Keeps delayed calls in one unsorted list and runs those that are due. Schedule stamps each entry
 * with a due time from the runtime clock and a rising order number, and RunDue picks by that pair.
 * Cancel only marks entries, which the sweep at the end of RunDue erases, so a callback may
 * schedule or cancel while RunDue is looping.
 */
#include "engine/time/invoke_scheduler.h"

#include <algorithm>

#include "engine/object/component.h"
#include "engine/runtime.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void InvokeScheduler::Schedule(const Component& owner, const std::string& name, float delay,
                               float repeat, std::function<void()> fn) {
    Entry e;
    e.order = nextOrder_++;
    e.owner = &owner;
    e.ownerLife = owner.Life();
    e.name = name;
    e.due = Runtime::Get().clock().time + std::max(0.0f, delay);
    e.repeat = repeat;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component& owner, const std::string* name) {
    for (Entry& e : entries_) {
        if (e.owner == &owner && (!name || e.name == *name)) {
            e.cancelled = true;
        }
    }
}

bool InvokeScheduler::IsPending(const Component& owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.ownerLife->alive && e.owner == &owner && e.name == name;
    });
}

void InvokeScheduler::RunDue(double now) {
    for (;;) {
        // The earliest due entry; ties keep scheduling order.
        Entry* next = nullptr;
        for (Entry& e : entries_) {
            if (e.cancelled || !e.ownerLife->alive || e.due > now + kTimeEpsilon) {
                continue;
            }
            if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) {
                next = &e;
            }
        }
        if (!next) {
            break;
        }
        // The callback is copied because it may schedule more, which can reallocate entries_ and
        // invalidate `next` along with the function stored in it.
        std::function<void()> fn = next->fn;
        if (next->repeat > 0.0f) {
            // Stepping from the old due time avoids drift and catches up: due 1.0, repeat 0.5, now
            // 2.0 runs three times in this call, for 1.0, 1.5 and 2.0.
            next->due += next->repeat;
            next->order = nextOrder_++;
        } else {
            next->cancelled = true;
        }
        fn();  // may schedule or cancel; `next` is not used after this
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.cancelled || !e.ownerLife->alive; }),
        entries_.end());
}

}  // namespace engine

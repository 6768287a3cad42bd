// A count of the changes to what a search of the objects can find: objects made or destroyed,
// activated or deactivated, finished building, components added, enabled or disabled. Lists of
// found components (the renderer's, the main camera) are kept as long as it stands still.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class FindableChanges {
  public:
    static std::uint64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Note() { count_.fetch_add(1, std::memory_order_relaxed); }

  private:
    // One count for the whole process: a list kept for one runtime cannot be mistaken for
    // another's that happens to stand at the same address and count.
    static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace engine

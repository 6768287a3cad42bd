// A count of the changes to what a search of the objects can find: objects made or destroyed,
// and every change GameObject::ActivationChanges counts (activation, reparenting, building
// done, components added, enabled or disabled). Lists of found components (the renderer's, the
// main camera's) are kept as long as it stands still.
#pragma once

#include <cstdint>

#include "engine/object/game_object.h"

namespace engine {

class FindableChanges {
  public:
    // Both counts only grow, so their sum moves with every change of either.
    static std::uint64_t Count() { return GameObject::ActivationChanges() + madeOrDestroyed_; }
    // An object joined the runtime's objects or was destroyed.
    static void NoteMadeOrDestroyed() { ++madeOrDestroyed_; }
    // Counts only what changes which components the objects hold, and in which order: objects
    // made or destroyed, components added. A kept list of every component of a type, active or
    // not, stays valid while it stands still; activation alone does not move it.
    static std::uint64_t MembershipCount() { return madeOrDestroyed_ + componentsAdded_; }
    static void NoteComponentAdded() { ++componentsAdded_; }

  private:
    // One count for the whole process, as the activation count is: a list kept for one runtime
    // cannot be mistaken for another's that happens to stand at the same address and count.
    static inline std::uint64_t madeOrDestroyed_ = 0;
    static inline std::uint64_t componentsAdded_ = 0;
};

}  // namespace engine

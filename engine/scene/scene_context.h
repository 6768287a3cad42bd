// SceneContext: the records that belong to one match rather than to the program, such as the
// objects the game reaches through static Instance() accessors. The runtime makes a fresh
// context for each single-mode scene load, the scenes loaded on top of it share it, and it is
// cleared when the scene it was made for unloads, so nothing of one match reaches the next.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneContext {
  public:
    // The record of type T, made on first use.
    template <class T>
    T& Get() {
        const size_t slot = Slot<T>();
        if (slot >= records_.size()) {
            records_.resize(slot + 1);
        }
        auto& record = records_[slot];
        if (!record) {
            record = std::make_shared<T>();
        }
        return *std::static_pointer_cast<T>(record);
    }
    void Clear() { records_.clear(); }

  private:
    // Record types are numbered once per program, so that a lookup is an index, not a search
    // (Instance() accessors are read many times a frame).
    static size_t NextSlot();
    template <class T>
    static size_t Slot() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<std::shared_ptr<void>> records_;
};

}  // namespace engine

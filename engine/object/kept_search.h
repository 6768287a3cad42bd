// A search for the active components of one type kept from call to call: what
// Runtime::FindObjectsOfType<T>() gives, in its order, without walking every object each time.
// Every component of the type, active or not, is listed again only when objects are made or
// destroyed or components added; the active ones are picked from that short list again only
// when something that decides what a search finds has changed (see FindableChanges).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/findable_changes.h"
#include "engine/runtime.h"

namespace engine {

template <class T>
class KeptSearch {
  public:
    const std::vector<T*>& Find(const Runtime& rt) {
        const std::uint64_t members = FindableChanges::MembershipCount();
        if (in_ != &rt || listedAt_ != members) {
            all_.clear();
            for (const auto& go : rt.Objects()) {
                for (T* c : go->template GetComponents<T>()) {
                    all_.push_back(c);
                }
            }
            in_ = &rt;
            listedAt_ = members;
            pickedAt_ = ~std::uint64_t{0};
        }
        const std::uint64_t changes = FindableChanges::Count();
        if (pickedAt_ != changes) {
            active_.clear();
            // Active in the hierarchy rules out objects still being built, as a search does.
            for (T* c : all_) {
                const GameObject& go = c->gameObject();
                if (go.IsAlive() && go.activeInHierarchy() && c->enabled()) {
                    active_.push_back(c);
                }
            }
            pickedAt_ = changes;
        }
        return active_;
    }

  private:
    const Runtime* in_ = nullptr;
    std::uint64_t listedAt_ = 0;
    std::uint64_t pickedAt_ = 0;
    std::vector<T*> all_;     // every T of the runtime's objects, in search order
    std::vector<T*> active_;  // those a search finds
};

}  // namespace engine

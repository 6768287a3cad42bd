// FallingObjectListing: the match's registered falling objects in registration order, with what
// the searches over all of them read first: the size thresholds, the points, and the world
// position, kept from one move of the object to the next by a watch on its transform. A search
// passes over most objects without touching them, reading the entries one after the other. It
// owns the watches and takes each off its transform when the entry goes, or when the listing
// does, while the object lives.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/object/transform_watch.h"

namespace sinkhole {

class FallingObject;

class FallingObjectListing {
    struct Mover;

  public:
    struct Entry {
        FallingObject* object = nullptr;
        engine::Transform* transform = nullptr;
        int sizeRequired = 0;
        int botSizeRequired = 0;
        int points = 0;
        // The transform's world position now: the one kept, or read again after a move.
        engine::Vector3 Position() const {
            if (moved) {
                position = transform->position();
                moved = false;
            }
            return position;
        }

      private:
        friend class FallingObjectListing;
        mutable engine::Vector3 position;
        mutable bool moved = true;
        std::unique_ptr<Mover> mover;
    };

    FallingObjectListing();
    ~FallingObjectListing();
    FallingObjectListing(const FallingObjectListing&) = delete;
    FallingObjectListing& operator=(const FallingObjectListing&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    void Add(FallingObject& fo);
    // Takes the object's values again.
    void Refresh(size_t i);
    void Remove(size_t i);
    void Clear();

  private:
    std::vector<Entry> entries_;
};

}  // namespace sinkhole

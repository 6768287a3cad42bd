#include "core/falling_object_listing.h"

#include <algorithm>
#include <cstddef>

#include "engine/object/transform.h"
#include "world/falling_object.h"

namespace sinkhole {

// Heard on every change of the object's transform or one above it; the position is read again
// at the next look after one. It finds its entry where it last was or below: entries only move
// down, as those before them leave, and their watches are not told of it, since an object
// leaves while most others rest unheard.
struct FallingObjectListing::Mover final : engine::TransformWatch {
    engine::ObjectRef<FallingObject> object;  // the watch comes off only a living transform
    std::vector<Entry>* entries = nullptr;
    size_t index = 0;

    void TransformChanged(const engine::Transform& /*origin*/, bool /*rescaled*/) override {
        std::vector<Entry>& e = *entries;
        index = std::min(index, e.size() - 1);
        while (e[index].mover.get() != this) {
            --index;
        }
        e[index].moved = true;
    }
    void TakeOff(engine::Transform& t) {
        if (object) {
            t.RemoveWatch(*this);
        }
    }
};

FallingObjectListing::FallingObjectListing() = default;

FallingObjectListing::~FallingObjectListing() {
    Clear();
}

void FallingObjectListing::Add(FallingObject& fo) {
    Entry e;
    e.mover = std::make_unique<Mover>();
    e.mover->object.Reset(&fo);
    e.mover->entries = &entries_;
    e.mover->index = entries_.size();
    e.object = &fo;
    e.transform = &fo.transform();
    e.transform->AddWatch(*e.mover);
    entries_.push_back(std::move(e));
    Refresh(entries_.size() - 1);
}

void FallingObjectListing::Refresh(size_t i) {
    Entry& e = entries_[i];
    e.sizeRequired = e.object->SizeRequired();
    e.botSizeRequired = e.object->BotSizeRequired();
    e.points = e.object->Points();
}

void FallingObjectListing::Remove(size_t i) {
    entries_[i].mover->TakeOff(*entries_[i].transform);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

void FallingObjectListing::Clear() {
    for (Entry& e : entries_) {
        e.mover->TakeOff(*e.transform);
    }
    entries_.clear();
}

}  // namespace sinkhole

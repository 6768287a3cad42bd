/*
 * Keeps each object's pose relative to its parent and derives world poses lazily. A change raises
 * the version, marks the subtree stale and tells the watches at or below it; a later read such as
 * position() or TransformPoint() goes through RefreshWorld(), which recomputes only the stale part
 * of the chain. World setters convert through the parent's world pose and store local values.
 * Parent links, child lists and watch counts must change together, since notification and
 * staleness marking skip branches on the strength of those counts and flags.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace engine {

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    // Read while the parent is still linked, because version() includes the whole chain above.
    const unsigned long long before = version();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The whole subtree leaves, so every ancestor loses its full count, not just this transform's
    // own watches.
    if (watchedBelow_ != 0) {
        parent_->CountWatches(-watchedBelow_);
    }
    parent_ = nullptr;
    gameObject().MarkActivityStale();
    KeepVersionRising(before);
    MarkWorldStale();
    // The versions below lost the parent's part.
    if (watchedBelow_ != 0) {
        NotifyWatches(*this, true);
    }
}

// Losing a high-versioned parent would lower the sum, so the shortfall plus one goes into
// parentChanges_. With before 12 and now 2, 11 is added and the version becomes 13.
void Transform::KeepVersionRising(unsigned long long before) {
    const unsigned long long now = version();
    if (now <= before) {
        parentChanges_ += before - now + 1;
    }
}

void Transform::CountWatches(int n) {
    for (Transform* t = this; t; t = t->parent_) {
        t->watchedBelow_ += n;
    }
}

void Transform::NotifyWatches(const Transform& origin, bool rescaled) {
    for (TransformWatch* w = watches_; w; w = w->next_) {
        // next_ is read after the call, so a watch must not remove itself from within
        // TransformChanged: RemoveWatch clears next_ and the walk would end early.
        w->TransformChanged(origin, rescaled);
    }
    if (watchedBelow_ == ownWatches_) {
        return;  // none below: the children need not be read
    }
    for (Transform* c : children_) {
        if (c->watchedBelow_ != 0) {
            c->NotifyWatches(origin, rescaled);
        }
    }
}

// The link lives inside the watch, so it can be on only one list, once, at a time.
void Transform::AddWatch(TransformWatch& w) {
    w.next_ = watches_;
    watches_ = &w;
    ++ownWatches_;
    CountWatches(1);
}

// Walks the links rather than the nodes, so the head needs no special case. A watch not on this
// list changes no count.
void Transform::RemoveWatch(TransformWatch& w) {
    for (TransformWatch** p = &watches_; *p; p = &(*p)->next_) {
        if (*p == &w) {
            *p = w.next_;
            w.next_ = nullptr;
            --ownWatches_;
            CountWatches(-1);
            return;
        }
    }
}

void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    for (Transform* c : children_) {
        c->MarkWorldStale();
    }
}

// The same sums and products, in the same order, as composing the chain afresh.
void Transform::RefreshWorld() const {
    if (!worldStale_) {
        return;
    }
    // Parents are refreshed first, so a fresh transform has only fresh ones above it. A parent at
    // x = 10 with scale 2 and no rotation puts local x = 1 at 12.
    if (parent_) {
        parent_->RefreshWorld();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldPosition_ =
            parent_->worldPosition_ +
            parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

void Transform::SetAsFirstSibling() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    // Rotates only the range up to this one, keeping the others in order: A, B, C becomes C, A, B
    // when called on C.
    std::rotate(siblings.begin(), at, at + 1);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A descendant as parent would close a loop, and the walks up the chain would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // World values must be taken before detaching, which changes what they derive from.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    const unsigned long long before = version();

    DetachFromParent();
    parent_ = parent;
    gameObject().MarkActivityStale();
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchedBelow_ != 0) {
            parent_->CountWatches(watchedBelow_);
        }
    }
    ++parentChanges_;
    KeepVersionRising(before);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // A zero parent scale cannot be undone, so the world scale is kept as the local one;
        // otherwise world 6 under parent 3 gives 2.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Covers the direct write to localScale_ and the case where no pose value changed; the new
    // parent alone makes world values stale.
    Touch(true);
    if (wasActive != gameObject().activeInHierarchy()) {
        gameObject().RefreshActivation();
    }
}

// Direct children are all tried before any deeper one, so a nearer match wins over one inside an
// earlier sibling.
Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) {
            return c;
        }
    }
    for (Transform* c : children_) {
        if (Transform* t = c->Find(name)) {
            return t;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return worldScale_;
}

Vector3 Transform::position() const {
    RefreshWorld();
    return worldPosition_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    RefreshWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes position, rotation and scale in the reverse order of TransformPoint. An axis of zero
    // scale yields 0.
    const Vector3 d = rotation().Inverse() * (world - position());
    const Vector3 s = lossyScale();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::SetPosition(Vector3 p) {
    SetLocal(parent_ ? parent_->InverseTransformPoint(p) : p, localRotation_);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // Either value depends on the parent alone, so setting both at once gives what setting
    // one after the other does.
    SetLocal(parent_ ? parent_->InverseTransformPoint(p) : p,
             parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized());
}

void Transform::SetRotation(Quaternion q) {
    SetLocal(localPosition_,
             parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized());
}

unsigned long long Transform::version() const {
    unsigned long long v = localVersion_ + parentChanges_;
    return parent_ ? v + parent_->version() : v;
}

}  // namespace engine

// Transform: the position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy of objects. World values are derived on demand from the chain of parents.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/transform_watch.h"

namespace engine {

class Transform final : public Component {
  public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as reparenting a placed object should.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Moves this before its siblings: drawn first, laid out first. A root keeps its place.
    void SetAsFirstSibling();
    // Direct or deeper child with that object name, or null.
    Transform* Find(const std::string& name) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    // Every setter marks the transform changed only when a stored value changes: writing
    // what is already there moves nothing, and must not wake or re-place what hangs below.
    void SetLocalPosition(Vector3 p) { SetLocal(p, localRotation_); }
    void SetLocalRotation(Quaternion q) { SetLocal(localPosition_, q.Normalized()); }
    void SetLocalScale(Vector3 s) {
        if (!SameBits(s, localScale_)) {
            localScale_ = s;
            Touch(true);
        }
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    // Component-wise product of the scales up the chain (no shear).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // One change, not two: what watches the transform hears of it once.
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates about the object's own local axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDeg) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg));
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Rises on every change of this transform or any parent, a new parent included; lets
    // physics see moved statics.
    unsigned long long version() const;

    // The watch hears every later change of this transform or of one above it, until removed.
    void AddWatch(TransformWatch& w);
    void RemoveWatch(TransformWatch& w);

  private:
    friend class GameObject;
    friend class Runtime;
    // Bit for bit, so that -0 for 0 or a NaN counts as the change it is to what is stored.
    static bool SameBits(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool SameBits(Vector3 a, Vector3 b) {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }
    static bool SameBits(Quaternion a, Quaternion b) {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
    }
    // Stores the local pose, marking a change only if either value differs.
    void SetLocal(Vector3 p, Quaternion q) {
        if (SameBits(p, localPosition_) && SameBits(q, localRotation_)) {
            return;
        }
        localPosition_ = p;
        localRotation_ = q;
        Touch();
    }
    void Touch(bool rescaled = false) {
        ++localVersion_;
        MarkWorldStale();
        if (watchedBelow_ != 0) {
            NotifyWatches(*this, rescaled);
        }
    }
    // Every watch on this transform and below it; only branches holding watches are walked.
    void NotifyWatches(const Transform& origin, bool rescaled);
    // Adds n to the count of watches of this transform and every one above it.
    void CountWatches(int n);
    void DetachFromParent();
    // After a change of parent: the version must still rise, whatever the new parent's is.
    void KeepVersionRising(unsigned long long before);
    // The world pose is kept until this transform or one above it changes. A stale transform
    // has only stale transforms below it, so marking stops at the first one already stale.
    void MarkWorldStale() {
        if (!worldStale_) {
            MarkSubtreeStale();
        }
    }
    void MarkSubtreeStale();
    void RefreshWorld() const;

    Transform* parent_ = nullptr;
    // Beside the parent link: version() reads these two up the chain.
    unsigned long long localVersion_ = 0;
    unsigned long long parentChanges_ = 0;
    std::vector<Transform*> children_;
    TransformWatch* watches_ = nullptr;
    int watchedBelow_ = 0;  // watches on this transform and its descendants
    int ownWatches_ = 0;    // watches on this transform
    // Beside the counts: a change reads them and this flag of every child.
    mutable bool worldStale_ = true;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_ = Vector3::One();
};

}  // namespace engine

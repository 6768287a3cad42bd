// TransformWatch: a hook on one transform that hears every change of it or of a transform above
// it (a pose or scale write, a new parent). Lets a system follow what moved without reading
// every object it holds; the watched transform keeps the hooks of its subtree counted.
#pragma once

namespace engine {

class Transform;

class TransformWatch {
  public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Called for every change, possibly many times before the watcher looks, with the
    // transform that changed (the watched one or one above it); `rescaled`: world scales may
    // have changed too (a scale write or a new parent). World poses may be stale while it
    // runs, so it should only note the change.
    virtual void TransformChanged(const Transform& origin, bool rescaled) = 0;

  protected:
    // Must be off its transform by then (Transform::RemoveWatch).
    ~TransformWatch() = default;

  private:
    friend class Transform;
    TransformWatch* next_ = nullptr;
};

}  // namespace engine

// The base of everything that lives in a scene (objects and their components) and the weak
// reference ObjectRef<T>, which compares as absent once its target has been destroyed.
// Ownership stays with the runtime; nothing here frees memory.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    bool IsAlive() const { return life_->alive; }
    // Unique per process, increasing in creation order.
    std::uint64_t InstanceId() const { return instanceId_; }

  protected:
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeToken> life_;
    std::uint64_t instanceId_ = 0;
};

// A weak reference to an object or component. Reads as null once the target is destroyed
// (at the end of the frame in which it was marked for destruction).
template <class T>
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> ObjectRef(const ObjectRef<U>& o) { Reset(o.Get()); }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? p->Life() : nullptr;
    }

    T* Get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.Get() == b; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine

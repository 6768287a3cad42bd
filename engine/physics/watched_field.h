// WatchedField: a component field that tells its component when it is written, so that the
// physics world hears of changes instead of reading every body and collider each step. It
// reads as the plain value and takes assignment and compound assignment like one.
#pragma once

namespace engine {

// Owner must offer FieldChanged(), which may run often and should only note the change.
template <class T, class Owner>
class WatchedField {
  public:
    WatchedField(Owner* owner, T value) : owner_(owner), value_(value) {}
    // The owner is fixed: a field is never copied, only its value.
    WatchedField(const WatchedField&) = delete;
    // Assigning a field to itself writes the same value and tells the owner: harmless.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    WatchedField& operator=(const WatchedField& o) { return *this = o.value_; }

    WatchedField& operator=(const T& v) {
        value_ = v;
        owner_->FieldChanged();
        return *this;
    }
    template <class U>
    WatchedField& operator+=(const U& d) {
        return *this = value_ + d;
    }
    template <class U>
    WatchedField& operator-=(const U& d) {
        return *this = value_ - d;
    }
    template <class U>
    WatchedField& operator*=(const U& d) {
        return *this = value_ * d;
    }
    template <class U>
    WatchedField& operator|=(const U& d) {
        return *this = value_ | d;
    }
    template <class U>
    WatchedField& operator&=(const U& d) {
        return *this = value_ & d;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // For writers that need a reference (content loading): the change is noted up front.
    T& Edit() {
        owner_->FieldChanged();
        return value_;
    }

  private:
    Owner* owner_;
    T value_;
};

}  // namespace engine

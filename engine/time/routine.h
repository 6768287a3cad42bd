// Stepwise routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits WaitForSeconds, NextFrame, NextPhysicsStep or another routine's handle. Routines are
// started and owned by a component (Component::StartCoroutine) and driven by the RoutineScheduler;
// they never resume after their owner is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, PhysicsStep, Routine };
    Kind kind = Kind::None;
    double until = 0.0;       // game time at which a Seconds wait is over
    std::uint64_t frame = 0;  // frame count after which a Frame wait is over
    std::uint64_t other = 0;  // id of the routine waited for
};

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct NextFrame {};
struct NextPhysicsStep {};

// Identifies a started routine; awaiting it waits until that routine has finished.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

double RoutineNow();              // game time, for Seconds waits
std::uint64_t RoutineFrameNow();  // frame count, for Frame waits

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w) {
            wait = {RoutineWait::Kind::Seconds, RoutineNow() + static_cast<double>(w.seconds), 0,
                    0};
            return {};
        }
        Suspend await_transform(NextFrame) {
            wait = {RoutineWait::Kind::Frame, 0.0, RoutineFrameNow(), 0};
            return {};
        }
        Suspend await_transform(NextPhysicsStep) {
            wait = {RoutineWait::Kind::PhysicsStep, 0.0, 0, 0};
            return {};
        }
        Suspend await_transform(RoutineHandle h) {
            wait = {RoutineWait::Kind::Routine, 0.0, 0, h.id};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace engine

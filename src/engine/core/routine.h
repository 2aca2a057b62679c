#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// Identifies a started routine; empty (0) when nothing was started.
struct RoutineId {
    long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// What a routine may wait for. Scaled waits stop while the time scale is 0; real ones go on.
struct WaitForSeconds { float seconds = 0.f; };
struct WaitForSecondsRealtime { float seconds = 0.f; };
// Millisecond wait on real time, for the asynchronous routines.
struct WaitForMilliseconds { int milliseconds = 0; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Condition, Child };

class SteppedRoutine;

namespace detail {
struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// Filled in by the scheduler when the routine starts, and by awaiters when it suspends.
struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;          // scaled or real time, by wait kind
    long long suspendFrame = 0;
    std::function<bool()> condition;  // true: resume
    RoutineId child;
    RoutineId self;
    void* ownerComponent = nullptr;   // Component*, or null for a detached routine

    SteppedRoutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        bool finished;
        bool await_ready() const noexcept { return finished; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForMilliseconds w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    // Starts a nested routine under the same owner and waits until it ends.
    ChildAwaiter await_transform(SteppedRoutine&& child);
};
}  // namespace detail

// A C++20 coroutine run by a component: `co_await WaitForSeconds{0.3f};` and so on.
// Owned by the engine's scheduler once started; stops with its component's object.
class SteppedRoutine {
public:
    using promise_type = detail::RoutinePromise;

    SteppedRoutine() = default;
    explicit SteppedRoutine(detail::RoutineHandle h) : handle_(h) {}
    SteppedRoutine(SteppedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    SteppedRoutine& operator=(SteppedRoutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    SteppedRoutine(const SteppedRoutine&) = delete;
    SteppedRoutine& operator=(const SteppedRoutine&) = delete;
    ~SteppedRoutine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    detail::RoutineHandle Release() { return std::exchange(handle_, {}); }

private:
    detail::RoutineHandle handle_;
};

inline SteppedRoutine detail::RoutinePromise::get_return_object() {
    return SteppedRoutine(RoutineHandle::from_promise(*this));
}

}  // namespace engine

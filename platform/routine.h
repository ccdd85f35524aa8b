#pragma once
// Frame-stepped routines as C++20 coroutines.
//
// A function returning `Routine` is created suspended ("unstarted"); `Routines::start` runs its
// first step at once, inside the call that starts it. A step ends at a `co_await` of
// `waitSeconds(s)` or `waitUntil(condition)`; the next step runs on the first later frame at which
// the wait has passed (the condition is evaluated once per frame). Routines belong to the
// `Routines` of their screen and are destroyed with it: leaving the screen ends them.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/coroutine.h"

namespace kestrum {

struct RoutineWait {
    enum class Kind { None, Seconds, Condition } kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }

private:
    friend class Routines;
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    coro::coroutine_handle<promise_type> handle_;
};

// Awaitable that records the wait in the promise; the owning `Routines` decides when to resume.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) {
    return WaitAwaiter{{RoutineWait::Kind::Seconds, seconds, {}}};
}
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return WaitAwaiter{{RoutineWait::Kind::Condition, 0, std::move(condition)}};
}

class Routines {
public:
    // Waits are given in single precision by callers (0.1f is a hair above 0.1), while frames come
    // every 1/60 s: a wait counts as passed when at most this much of it is left, so that six
    // frames make a wait of 0.1 s and rounding never costs a frame.
    static constexpr double kTolerance = 1e-4;

    Routines() = default;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // The frame time that routines see: set once per frame by the screen host.
    void setNow(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    double now() const { return now_; }

    // Runs the first step now and keeps the routine if it has more steps.
    void start(Routine routine);

    // Resumes every routine whose wait has passed and which did not start its wait in this frame.
    void step();

    std::size_t running() const { return entries_.size(); }
    // Whether some routine waits on time; a routine waiting on a condition only needs a frame
    // when something happens (the conditions of this game follow input such as focus).
    bool anyWaitingOnTime() const;

private:
    struct Entry {
        Routine routine;
        double since = 0;         // frame time at which the current wait began
        std::uint64_t frame = 0;  // frame in which it began
    };
    static void rethrowIfFailed(const Routine& r);
    bool ready(const Entry& e) const;

    std::vector<Entry> entries_;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace kestrum

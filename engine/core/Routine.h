// Resumable tasks as C++ coroutines:
//   Routine blink() { while (true) { light->setEnabled(!light->enabled()); co_await
//   WaitSeconds{0.5f}; } } startRoutine(blink());
// A routine waits for the next frame, for game-clock or real-clock seconds, for
// a condition, or for another routine to finish.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace frost {

using RoutineId = uint64_t;

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};  // game clock: stops while paused
struct WaitRealSeconds {
    float seconds;
};  // real clock
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        enum class Wait { None, Frame, GameTime, RealTime, Until, Child };
        Wait wait = Wait::None;
        double until = 0;
        std::function<bool()> condition;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        struct ChildAwaiter {
            bool finished;
            bool await_ready() const noexcept { return finished; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Resumes when its wait is over; false once it has finished. An exception
    // inside the routine ends it and is written to the log.
    bool step();
    bool done() const { return !handle_ || handle_.done(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace frost

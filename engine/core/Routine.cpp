/*
 * Runs coroutines one wait at a time. A co_await records in the promise what to wait for and
 * suspends, and step() tests that record before resuming the body. While one routine awaits
 * another, its promise holds the child's handle, so stepping the outer one steps the inner one
 * first.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace frost {

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(NextFrame) {
    wait = Wait::Frame;
    return {};
}

std::suspend_always Promise::await_transform(WaitSeconds w) {
    wait = Wait::GameTime;
    // Stored as a deadline: 0.5 s asked for at time 10 is over at the first step where time() is
    // 10.5 or more.
    until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Promise::await_transform(WaitRealSeconds w) {
    wait = Wait::RealTime;
    until = Time::unscaledTime() + w.seconds;
    return {};
}

std::suspend_always Promise::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    return {};
}

Promise::ChildAwaiter Promise::await_transform(Routine&& routine) {
    Routine inner = std::move(routine);
    // The child runs at once up to its first wait, as a nested call would.
    if (!inner.step()) return {true};
    // Taken out of inner, whose destructor would otherwise free the suspended frame on return.
    child = std::exchange(inner.handle_, {});
    wait = Wait::Child;
    return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old handle is destroyed at the end of this block, after handle_ already holds the
        // new one.
        Routine old(std::exchange(handle_, std::exchange(other.handle_, {})));
    }
    return *this;
}

Routine::~Routine() {
    if (!handle_) return;
    if (handle_.promise().child) Routine chain(handle_.promise().child);  // destroys it
    handle_.destroy();
}

static bool ready(Promise& p) {
    switch (p.wait) {
        case Promise::Wait::None:
        case Promise::Wait::Frame:
            return true;
        case Promise::Wait::GameTime:
            return Time::time() >= p.until;
        case Promise::Wait::RealTime:
            return Time::unscaledTime() >= p.until;
        case Promise::Wait::Until:
            return !p.condition || p.condition();
        case Promise::Wait::Child:
            return false;  // handled by the caller
    }
    return true;
}

bool Routine::step() {
    if (done()) return false;
    Promise& p = handle_.promise();
    if (p.wait == Promise::Wait::Child) {
        // Owns the child for this step. If it finishes, its frame is freed here and the parent
        // resumes in the same call.
        Routine child(p.child);
        p.child = {};
        if (child.step()) {
            p.child = std::exchange(child.handle_, {});
            return true;
        }
        p.wait = Promise::Wait::None;
    } else if (!ready(p)) {
        return true;
    }
    p.wait = Promise::Wait::None;
    p.condition = nullptr;
    handle_.resume();
    // The body has already ended by now. A child's error is logged in its own step, so the parent
    // carries on as after a normal finish.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            log::error(std::string("routine failed: ") + e.what());
        } catch (...) {
            log::error("routine failed");
        }
        p.error = nullptr;
    }
    return !handle_.done();
}

}  // namespace frost

/*
 * Runs coroutine routines on a scene object, one frame at a time, and compares the log they leave
 * with the expected order. Starting a routine runs it up to its first wait; after that it moves on
 * only when the frame loop runs. The log and the clock are shared by all the tests here, so the
 * fixture resets both first.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace frost;

namespace {

// Kept outside the fixture because the routines that write to it are free functions.
std::vector<std::string> steps;

Routine inner() {
    steps.push_back("inner.begin");
    co_await NextFrame{};
    steps.push_back("inner.end");
}

Routine outer() {
    steps.push_back("begin");
    co_await NextFrame{};
    steps.push_back("frame");
    co_await WaitSeconds{0.5f};
    steps.push_back("game half second");
    co_await WaitRealSeconds{0.25f};
    steps.push_back("real quarter second");
    co_await inner();
    steps.push_back("after inner");
}

struct Runner : Component {};

struct Routines : ::testing::Test {
    void SetUp() override {
        Time::reset();
        steps.clear();
    }
    // The length of the frames matters, as the waits in outer() are measured in seconds.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) loop.frame(scene, dt);
    }
    Scene scene{"t"};
    FrameLoop loop;
};

}  // namespace

TEST_F(Routines, WaitsForFramesClocksAndNestedRoutines) {
    auto& r = scene.createObject("o").addComponent<Runner>();
    r.startRoutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    frames(1);
    EXPECT_EQ(steps.back(), "frame");
    // The half second counts from the frame that logged "frame": four frames make 0.4 s, and the
    // fifth reaches 0.5 s.
    frames(4);
    EXPECT_EQ(steps.back(), "frame") << "0.4 s is not yet half a second";
    frames(1);
    EXPECT_EQ(steps.back(), "game half second");
    Time::setTimeScale(0.0f);
    // Three frames make 0.3 s of real time, enough for the 0.25 s wait. The nested routine then
    // starts in that same frame.
    frames(3);
    EXPECT_EQ(steps.back(), "inner.begin") << "the real clock runs while the game clock is paused";
    // One frame ends the nested routine and lets outer() go on after it, with no extra frame in
    // between.
    frames(1);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"begin", "frame", "game half second", "real quarter second",
                                        "inner.begin", "inner.end", "after inner"}));
}

TEST_F(Routines, StopWhenObjectIsDeactivatedOrDestroyed) {
    auto& a = scene.createObject("a").addComponent<Runner>();
    auto& b = scene.createObject("b").addComponent<Runner>();
    a.startRoutine(outer());
    b.startRoutine(outer());
    a.object().setActive(false);
    scene.destroy(b.object());
    // One fixed step a frame: between two steps of a frame, destruction comes sooner.
    frames(10, 1.0f / 60.0f);
    // Destruction waits for the end of the frame, so b's routine steps once more.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin", "frame"}));
}

TEST_F(Routines, StopRoutineByIdAndUntilCondition) {
    auto& r = scene.createObject("o").addComponent<Runner>();
    bool go = false;
    // The closure has to stay a named local: the coroutine reaches its captures through the lambda
    // object, which must outlive the suspended routine.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return go; }};
        steps.push_back("went");
    };
    r.startRoutine(waiter());
    RoutineId stopped = r.startRoutine(outer());
    r.stopRoutine(stopped);
    frames(3);
    // The single "begin" comes from outer(), which ran up to its first wait before it was stopped.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    go = true;
    frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "went"}));
}

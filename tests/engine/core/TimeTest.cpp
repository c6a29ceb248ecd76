/*
 * Drives the frame loop with chosen frame lengths and checks how the game clock, the real clock
 * and the fixed steps advance together. Components count or record what they see inside
 * fixedUpdate(), and the tests compare that with the step count the elapsed time should give. The
 * clock is static, so it is reset before a scenario starts. The last test checks the ranges and
 * repeatability of the random source, which is static too and is seeded first.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace frost;

namespace {

struct StepCounter : Component {
    int fixed = 0;
    double lastFixedTime = 0;
    float lastFixedDelta = 0;
    void fixedUpdate() override {
        ++fixed;
        // Read inside the step, the clock gives the fixed time and fixed delta, not those of the
        // frame.
        lastFixedTime = Time::time();
        lastFixedDelta = Time::deltaTime();
    }
};

struct Clocks : ::testing::Test {
    void SetUp() override { Time::reset(); }
    Scene scene{"t"};
    FrameLoop loop;
};

}  // namespace

TEST_F(Clocks, TimeScaleZeroFreezesGameClockAndFixedStepsButNotTheRealClock) {
    auto& counter = scene.createObject("o").addComponent<StepCounter>();
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(counter.fixed, 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);

    Time::setTimeScale(0.0f);
    // Another second of frames moves only the real clock, from 1 s to 2 s.
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(counter.fixed, 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(Clocks, SlowMotionStepsLessOftenAndFixedDeltaCanChange) {
    auto& counter = scene.createObject("o").addComponent<StepCounter>();
    Time::setTimeScale(0.25f);
    for (int i = 0; i < 80; ++i) loop.frame(scene, 1.0f / 60.0f);
    // 80 frames of 1/60 s at quarter speed are 1/3 s of game time, so 20 steps. Slow motion makes
    // steps rarer; their length stays 1/60 s.
    EXPECT_EQ(counter.fixed, 20);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 1.0f / 60.0f);

    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(1.0f / 30.0f);
    counter.fixed = 0;
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    // One second at 1/30 s a step gives 30 steps, one for every two frames.
    EXPECT_EQ(counter.fixed, 30);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 1.0f / 30.0f);
    EXPECT_LE(counter.lastFixedTime, Time::time() + 1e-6) << "the fixed clock never runs ahead";
}

TEST_F(Clocks, LongFrameIsCappedInFixedSteps) {
    auto& counter = scene.createObject("o").addComponent<StepCounter>();
    loop.frame(scene, 5.0f);  // a hitch: counts as the maximum delta only
    // Only the maximum delta enters the game clock, and the steps stop at the loop's limit, so one
    // slow frame cannot set off a long run of catch-up steps.
    EXPECT_EQ(counter.fixed, loop.maxFixedStepsPerFrame);
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime(), 1e-6);
}

namespace {

// Destroys its object in the first fixed step.
struct SelfDestroyer : Component {
    void fixedUpdate() override { scene().destroy(object()); }
};

// Notes, each fixed step, whether its target still stands.
struct Watcher : Component {
    Ref<SelfDestroyer> target;
    std::vector<bool> seen;
    // The reference turns false once its target has been destroyed, so it can be tested after
    // that.
    void fixedUpdate() override { seen.push_back(static_cast<bool>(target)); }
};

}  // namespace

TEST_F(Clocks, WhatAStepDestroyedIsGoneBeforeTheNextStepAtAnyFrameRate) {
    // The same four steps at 60, 30 and 15 frames per second.
    for (int perFrame : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(perFrame) + " steps a frame");
        // The clock, scene and loop are all made anew, so no time left over from the previous rate
        // shifts the steps.
        Time::reset();
        Scene s{"t"};
        FrameLoop frames;
        auto& doomed = s.createObject("doomed").addComponent<SelfDestroyer>();
        auto& watcher = s.createObject("watcher").addComponent<Watcher>();
        watcher.target = doomed;
        // Four frames of one step, two of two or one of four: the total is 4/60 s each time.
        for (int i = 0; i < 4 / perFrame; ++i) frames.frame(s, perFrame / 60.0f);
        // The first step still sees the target, since destruction waits until that step is over;
        // the later three do not.
        EXPECT_EQ(watcher.seen, (std::vector<bool>{true, false, false, false}));
    }
}

TEST(RandomSource, InclusiveAndExclusiveRangesAndSeeding) {
    Random::seed(7);
    std::map<int, int> inclusive, exclusive;
    // With 4000 draws over three values, missing one of them by chance is practically impossible,
    // so the map sizes show the whole range.
    for (int i = 0; i < 4000; ++i) {
        ++inclusive[Random::integer(1, 3)];
        ++exclusive[Random::range(0, 3)];
        float f = Random::uniform(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(inclusive.size(), 3u);
    EXPECT_EQ(inclusive.begin()->first, 1);
    EXPECT_EQ(inclusive.rbegin()->first, 3);
    EXPECT_EQ(exclusive.size(), 3u);
    EXPECT_EQ(exclusive.rbegin()->first, 2) << "range(a, b) never returns b";
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);

    Random::seed(42);
    float a = Random::value();
    int b = Random::integer(0, 1000000);
    Random::seed(42);
    // The draws are repeated in the same order as before, because each one moves the shared
    // generator on.
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::integer(0, 1000000), b);
}

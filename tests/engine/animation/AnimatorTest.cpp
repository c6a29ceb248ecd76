/*
 * Drives an Animator directly, through the frame loop and from scene JSON, and checks its typed
 * parameters, state clocks and rig weights. The fixture gives each test a new scene with one
 * Animator in it. A state's clock moves by the frame's time multiplied by the animator's speed and
 * the state's own speed. The states here name no clip, so their clocks are tested without any
 * posing.
 */
#include "engine/animation/AnimationComponents.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace frost;

namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::reset(); }
    // The time scale is global and one test leaves it at 0.25, so it is reset after a test as well
    // as before.
    void TearDown() override { Time::reset(); }

    Scene scene{"test"};
    FrameLoop loop;
    Animator& animator = scene.createObject("santa").addComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    animator.setFloat("Speed", 1.5f);
    animator.setInteger("Gait", 3);
    animator.setBool("Jump", true);
    EXPECT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.getInteger("Gait"), 3);
    EXPECT_TRUE(animator.getBool("Jump"));
    // Reading a name that was never set gives zero or false instead of failing.
    EXPECT_EQ(animator.getFloat("Unknown"), 0.0f);
    EXPECT_FALSE(animator.getBool("Unknown"));

    // The type mismatch below logs on purpose. Echo is off so the message goes to the capture and
    // not to stderr, and is turned on again afterwards.
    log::setEchoToStderr(false);
    log::Capture capture;
    animator.setBool("Speed", true);
    EXPECT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_TRUE(capture.contains("parameter 'Speed' is a float, not a bool"));
    log::setEchoToStderr(true);

    // A trigger fires once per set.
    animator.setTrigger("Bark");
    // getTrigger only looks, so the trigger is still set for consumeTrigger, which reads and
    // clears it in one step.
    EXPECT_TRUE(animator.getTrigger("Bark"));
    EXPECT_TRUE(animator.consumeTrigger("Bark"));
    EXPECT_FALSE(animator.consumeTrigger("Bark"));
    animator.setTrigger("Bark");
    animator.resetTrigger("Bark");
    EXPECT_FALSE(animator.consumeTrigger("Bark"));
}

TEST_F(AnimatorTest, StateTimesFollowTheChosenClockAndSpeeds) {
    animator.states = {{"Walk", 1.0f, "", 1.0f}, {"Run", 2.0f, "", 1.0f}};
    animator.speed = 0.5f;
    Time::setTimeScale(0.0f);  // a paused game
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(animator.stateTime("Walk"), 0.0f);

    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    // One unscaled second at animator speed 0.5 gives Walk 0.5, and Run, with state speed 2, 1.0.
    // The time scale of 0 has no effect in this mode.
    EXPECT_NEAR(animator.stateTime("Walk"), 0.5f, 1e-4f);
    EXPECT_NEAR(animator.stateTime("Run"), 1.0f, 1e-4f);

    Time::setTimeScale(0.25f);  // slow motion slows the scaled clock only
    animator.updateMode = Animator::UpdateMode::Normal;
    animator.setStateTime("Walk", 0.0f);
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    // One second * 0.25 time scale * 0.5 animator speed * 1.0 state speed = 0.125.
    EXPECT_NEAR(animator.stateTime("Walk"), 0.125f, 1e-4f);
    EXPECT_EQ(animator.stateTime("Swim"), 0.0f);
}

TEST_F(AnimatorTest, RigWeightsStayBetweenZeroAndOne) {
    animator.rigLayers = {{"torsoAimRig", 1.0f}, {"lanternAimRig", 1.0f}};
    animator.setRigWeight("torsoAimRig", 0.75f);
    // Weights are clamped on the way in: 1.5 is stored as 1 and, below, -2 as 0. A layer that does
    // not exist reads as 0.
    animator.setRigWeight("lanternAimRig", 1.5f);
    EXPECT_EQ(animator.rigWeight("torsoAimRig"), 0.75f);
    EXPECT_EQ(animator.rigWeight("lanternAimRig"), 1.0f);
    animator.setRigWeight("lanternAimRig", -2.0f);
    EXPECT_EQ(animator.rigWeight("lanternAimRig"), 0.0f);
    EXPECT_EQ(animator.rigWeight("headAimRig"), 0.0f);
}

TEST_F(AnimatorTest, LoadsFromSceneFiles) {
    registerAnimationComponents();
    SceneLoader loader(".");
    LoadError error;
    // Enums are stored as numbers: updateMode 1 loads as UnscaledTime, parameter type 2 acts as a
    // bool, and a parameter with no type acts as a float. Reordering those enumerators would
    // change what saved scenes mean.
    auto built =
        loader.buildFromText(R"({"objects": [{"name": "Dog", "components": [{"type": "Animator",
        "fields": {"updateMode": 1, "speed": 2,
                   "parameters": [{"name": "isBarking", "type": 2}, {"name": "Speed", "value": 0.5}],
                   "rigLayers": [{"name": "headAimRig", "weight": 0.25}],
                   "states": [{"name": "Walk", "speed": 1.5}]}}]}]})",
                             "Test", "scenes/Test.json", error);
    ASSERT_TRUE(built) << error.message();
    built->wake();
    auto* dog = built->scene->findComponent<Animator>();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->updateMode, Animator::UpdateMode::UnscaledTime);
    EXPECT_EQ(dog->getFloat("Speed"), 0.5f);
    dog->setBool("isBarking", true);
    EXPECT_TRUE(dog->getBool("isBarking"));
    EXPECT_EQ(dog->rigWeight("headAimRig"), 0.25f);
    dog->advance(1.0f);
    // Advancing by 1.0 at animator speed 2 and state speed 1.5 gives 3.0.
    EXPECT_EQ(dog->stateTime("Walk"), 3.0f);
}

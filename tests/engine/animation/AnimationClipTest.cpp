// Clips pose bones from their rest transforms, blended by state weight, and
// fire their events once per pass; none of it happens unpresented.
#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace frost;

namespace {

// Each hit is folded into one float, time plus ten times value, so a single list shows which
// events fired and in what order: {0.5, 1} becomes 10.5 and {0.0, 0} becomes 0.
std::vector<float> firedBetween(const AnimationClip& clip, float from, float to) {
    std::vector<float> at;
    clip.eventsBetween(from, to,
                       [&](const AnimationEvent& e) { at.push_back(e.time + e.value * 10.0f); });
    return at;
}

TEST(AnimationClip, LoopingEventsFireOncePerPassInOrder) {
    AnimationClip steps(1.0f, true, nullptr, {{0.0f, 0}, {0.5f, 1}});
    // The range leaves out its start and takes in its end. From 0 to 0.4 the event at 0 is left
    // out, while from 0.6 to 1.0 it counts, because 1.0 is where the next pass begins.
    EXPECT_TRUE(firedBetween(steps, 0.0f, 0.4f).empty()) << "the start is no pass";
    EXPECT_EQ(firedBetween(steps, 0.4f, 0.6f), std::vector<float>{10.5f});
    EXPECT_EQ(firedBetween(steps, 0.6f, 1.0f), std::vector<float>{0.0f}) << "the end is included";
    // One long frame crosses both events twice.
    EXPECT_EQ(firedBetween(steps, 0.9f, 2.6f), (std::vector<float>{0.0f, 10.5f, 0.0f, 10.5f}));
    // An empty range fires nothing, so a frame of zero length at 1.0 cannot repeat the event that
    // the frame ending there has already fired.
    EXPECT_TRUE(firedBetween(steps, 1.0f, 1.0f).empty());

    // Without looping, a range twenty times the clip's length still meets 0.25 once, and a range
    // that starts after 0.25 never meets it.
    AnimationClip once(0.5f, false, nullptr, {{0.25f, 7}});
    EXPECT_EQ(firedBetween(once, 0.0f, 10.0f).size(), 1u);
    EXPECT_TRUE(firedBetween(once, 0.3f, 10.0f).empty()) << "no second pass";
    EXPECT_EQ(once.localTime(3.0f), 0.5f) << "held at its end";
    // A looping clip wraps its time: 2.25 is two full passes plus 0.25. The clip above clamps
    // instead, 3.0 to its length of 0.5.
    EXPECT_NEAR(steps.localTime(2.25f), 0.25f, 1e-6f);
}

class ClipAnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        // The presented switch is static and outlives a test, so it is set here and put back in
        // TearDown after the test that turns it off.
        Animator::setPresented(true);
        // Lifts "Arm" by its clip time and turns it 90 degrees about x.
        AnimationClipLibrary::define(
            "TestLift", AnimationClip(10.0f, true,
                                      [](const Animator&, float t, Pose& p) {
                                          // The move is an offset from the rest position, so at
                                          // clip time t the arm's y is 1.2 + t.
                                          p.move("Arm", Vec3(0, t, 0));
                                          p.rotate("Arm", angleAxis(90.0f, Vec3(1, 0, 0)));
                                          // No bone is bound under this name, so each pose also
                                          // runs a move that has no target and must leave the
                                          // arm's results unchanged.
                                          p.move("Missing", Vec3(1, 1, 1));
                                      },
                                      {{0.5f, 3}}));
        // A rest pose away from zero, turned about another axis than the clip's, tells adding to
        // the rest apart from overwriting it.
        arm.setLocalPosition({0.3f, 1.2f, 0});
        arm.setLocalRotation(angleAxis(30.0f, Vec3(0, 1, 0)));
        animator.bones = {{"Arm", Ref<Object>(arm)}};
        // The fields are name, speed, clip name and weight.
        animator.states = {{"Lift", 1.0f, "TestLift", 1.0f}};
    }
    void TearDown() override { Animator::setPresented(true); }

    Scene scene{"test"};
    FrameLoop loop;
    // Members are built in the order they are declared: the scene first, then santa, which arm
    // needs as its parent and animator as its owner.
    Object& santa = scene.createObject("santa");
    Object& arm = scene.createObject("arm", &santa);
    Animator& animator = santa.addComponent<Animator>();
};

TEST_F(ClipAnimatorTest, BonesTakeTheirRestPlusTheWeightedClip) {
    Quat rest = arm.localRotation();
    // The clock is set by hand and the pose applied directly, so no frame time enters the result:
    // 1.2 + 0.5 = 1.7.
    animator.setStateTime("Lift", 0.5f);
    animator.applyPose();
    EXPECT_NEAR(arm.localPosition().y, 1.7f, 1e-5f);
    // The clip's turn multiplies on the right of the rest rotation, so it is made about the bone's
    // own axes as they stand at rest.
    EXPECT_NEAR(angle(arm.localRotation(), rest * angleAxis(90.0f, Vec3(1, 0, 0))), 0.0f, 0.1f);

    // Half weight: half the lift, half the turn; no weight: the rest pose.
    animator.states[0].weight = 0.5f;
    // Posing again starts from the stored rest, not from the arm as the last pose left it: 1.2 +
    // 0.5 * 0.5 = 1.45, where building on 1.7 would give 1.95.
    animator.applyPose();
    EXPECT_NEAR(arm.localPosition().y, 1.45f, 1e-5f);
    EXPECT_NEAR(angle(arm.localRotation(), rest), 45.0f, 0.1f);
    animator.states[0].weight = 0.0f;
    animator.applyPose();
    EXPECT_NEAR(arm.localPosition().y, 1.2f, 1e-5f);
    EXPECT_NEAR(angle(arm.localRotation(), rest), 0.0f, 0.1f);
    EXPECT_EQ(arm.localPosition().x, 0.3f);
}

TEST_F(ClipAnimatorTest, EventsReachTheListenerOnlyFromWeightyPresentedStates) {
    std::vector<int> heard;
    animator.onEvent = [&](const AnimationEvent& e) { heard.push_back(e.value); };
    // Sixty frames take the clock from 0 to 1, past the event at 0.5 once, and lift the arm to 1.2
    // + 1.0 = 2.2.
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_NEAR(arm.localPosition().y, 2.2f, 1e-3f) << "posed every frame";

    // A light state keeps quiet.
    animator.setStateTime("Lift", 0.0f);
    animator.states[0].weight = 0.4f;
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(heard.size(), 1u);

    // Unpresented: the clock runs, nothing moves or fires.
    Animator::setPresented(false);
    animator.states[0].weight = 1.0f;
    // Full weight and a rewound clock would let the event at 0.5 fire again, so only the presented
    // switch can account for the silence.
    animator.setStateTime("Lift", 0.0f);
    Vec3 before = arm.localPosition();
    for (int i = 0; i < 60; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(arm.localPosition(), before);
    EXPECT_NEAR(animator.stateTime("Lift"), 1.0f, 1e-4f);
}

TEST_F(ClipAnimatorTest, AClonePosesItsOwnBonesAndHasNoListener) {
    int heard = 0;
    animator.onEvent = [&](const AnimationEvent&) { ++heard; };
    animator.applyPose();  // the original has taken its rest pose
    Object& copy = scene.instantiate(santa, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    auto* cloned = copy.getComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->onEvent);
    ASSERT_EQ(cloned->bones.size(), 1u);
    Object* copiedArm = cloned->bones[0].target.get();
    ASSERT_NE(copiedArm, nullptr);
    EXPECT_NE(copiedArm, &arm) << "the bone follows the clone";
    cloned->setStateTime("Lift", 2.0f);
    cloned->applyPose();
    // The position is local to the cloned parent, so placing the clone at x = 5 does not enter:
    // rest 1.2 plus clip time 2.0 is 3.2.
    EXPECT_NEAR(copiedArm->localPosition().y, 3.2f, 1e-5f);
    EXPECT_EQ(heard, 0);
}

TEST_F(ClipAnimatorTest, AStateWithAnUnknownClipIsABareClock) {
    // The weight is full, so it is the clip name, which finds no clip, that leaves the arm alone.
    // The clock still runs for 30 frames, or 0.5 seconds.
    animator.states = {{"Walk", 1.0f, "NoSuchClip", 1.0f}};
    Vec3 before = arm.localPosition();
    for (int i = 0; i < 30; ++i) loop.frame(scene, 1.0f / 60.0f);
    EXPECT_EQ(arm.localPosition(), before);
    EXPECT_NEAR(animator.stateTime("Walk"), 0.5f, 1e-4f);
}

}  // namespace

// Santa's clips over a rig laid out as his template lays it: the stride keeps
// pace with the speed, each foot contact is one step event, the jump lifts
// him and the aim rigs raise the gun arm, the lantern arm and turn the body.
#include "engine/animation/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/santa/SantaAnimationScript.h"
#include "game/santa/SantaClips.h"
#include "game/santa/SantaGait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace frost;
using VELKT::SantaAnimationScript;
using VELKT::SantaClips;
using VELKT::SantaGait;

constexpr float kStep = 1.0f / 60.0f;
// The mitten in an arm's own frame: the model hangs it out 18 degrees and
// forward 20 from the shoulder.
Vec3 Hand(float side) {
    // The forward swing is applied first and the outward lean second, which puts the right hand
    // near (0.17, -0.51, 0.19) from the shoulder. A side of -1 mirrors it for the left arm.
    return angleAxis(side * 18.0f, Vec3(0, 0, 1)) * angleAxis(-20.0f, Vec3(1, 0, 0)) *
           Vec3(0, -0.57f, 0);
}

// Holds a bare skeleton of named objects, an animator and Santa's animation script, with no mesh
// or physics. Tests set the animator's inputs, run frames and read the bones back in Santa's own
// frame; step events are recorded as they fire.
class SantaRig : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        // A switch shared by all animators, so it is set here and put back in TearDown in case a
        // test turned it off.
        Animator::setPresented(true);
        // Checks go through inSanta(), which takes the heading out again; a result that wrongly
        // depended on world axes would show up.
        santa.setLocalRotation(angleAxis(40.0f, Vec3(0, 1, 0)));  // any heading
        Object& model = part("Model", santa, Vec3(0));
        Object& body = part("Body", model, Vec3(0, 0.54f, 0));
        part("Head", body, Vec3(0, 0.76f, 0));
        part("RightArm", body, Vec3(0.36f, 0.64f, 0.02f));
        part("LeftArm", body, Vec3(-0.36f, 0.64f, 0.02f));
        part("RightLeg", model, Vec3(0.15f, 0.54f, 0));
        part("LeftLeg", model, Vec3(-0.15f, 0.54f, 0));
        // The foot detectors hang from Santa himself and not from the legs, so their local height
        // reads directly as height above his ground, 0.08 at rest.
        part("RightFoot", santa, Vec3(0.15f, 0.08f, 0));
        part("LeftFoot", santa, Vec3(-0.15f, 0.08f, 0));
        animator.states = {{"Idle", 1, SantaClips::IDLE, 1},
                           {"Locomotion", 1, SantaClips::LOCOMOTION, 0},
                           {"Jump", 1, SantaClips::JUMP, 1},
                           {"Aim", 1, SantaClips::AIM, 1}};
        // The aim rigs start without influence, so the plain clips show until a test raises a
        // weight.
        for (const char* r : {"TorsoAim", "HeadAim", "WeaponAim", "LanternAim"})
            animator.setRigWeight(r, 0);
        script.animator = animator;
        loop.frame(scene, kStep);  // start: the clips are defined, the listener set
        VELKT::SantaClips::Define();
        // The recorder wraps the listener the script installed in the first frame. Put in earlier
        // it would be replaced, and without the call to inner the script would no longer hear its
        // own steps.
        auto inner = animator.onEvent;
        animator.onEvent = [this, inner](const AnimationEvent& e) {
            events.push_back(e.value);
            if (inner) inner(e);
        };
    }
    void TearDown() override { Animator::setPresented(true); }

    // Registers the object as a bone under the same name the clips use and keeps a pointer for the
    // tests; the scene owns it.
    Object& part(const char* name, Object& parent, Vec3 at) {
        Object& o = scene.createObject(name, &parent);
        o.setLocalPosition(at);
        animator.bones.push_back({name, Ref<Object>(o)});
        parts[name] = &o;
        return o;
    }
    // A point given in a bone's own frame, in Santa's frame.
    Vec3 inSanta(const char* bone, Vec3 local) {
        Vec3 world = parts[bone]->transformPoint(local);
        // Undoes Santa's position and heading, so that z is straight ahead, x is towards his right
        // arm and y is up.
        return glm::inverse(santa.rotation()) * (world - santa.position());
    }
    // The leg's origin is the hip, so the sole lies one leg length straight down in the leg's own
    // frame.
    Vec3 sole(const char* leg) { return inSanta(leg, Vec3(0, -SantaGait::LEG_LENGTH, 0)); }
    void run(float seconds, float speed) {
        // Rounded to the nearest frame: 0.25 s is 15 frames and kStep itself is one. Plain
        // truncation could lose a frame to float error.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            animator.setFloat("Speed", speed);
            loop.frame(scene, kStep);
        }
    }

    // The order of these members matters: Santa is made from the scene, and the animator and
    // script from Santa. The scene also outlives the references to them.
    Scene scene{"santa"};
    FrameLoop loop;
    Object& santa = scene.createObject("Santa");
    Animator& animator = santa.addComponent<Animator>();
    SantaAnimationScript& script = santa.addComponent<SantaAnimationScript>();
    std::map<std::string, Object*> parts;
    std::vector<int> events;
};

// The stride is constant up to RUN_SPEED and lengthens beyond it, yet the step rate rises too, so
// speed is shared between longer and quicker steps. At 0.1 he counts as standing and takes none.
TEST(SantaGait, StrideGrowsWithSpeedAndCodesGaitAndFoot) {
    EXPECT_FLOAT_EQ(SantaGait::Stride(1.0f), SantaGait::WALK_STRIDE);
    EXPECT_FLOAT_EQ(SantaGait::Stride(SantaGait::RUN_SPEED), SantaGait::WALK_STRIDE);
    EXPECT_GT(SantaGait::Stride(5.0f), SantaGait::Stride(3.5f));
    EXPECT_GT(SantaGait::StepsPerSecond(5.0f), SantaGait::StepsPerSecond(3.5f)) << "still quicker";
    EXPECT_EQ(SantaGait::StepsPerSecond(0.1f), 0.0f);
    struct Case {
        float speed;
        bool sprinting, left;
        // Even numbers are the right foot and odd the left. The pairs are 0 and 1 for a walk, 2
        // and 3 at running speed, 4 and 5 for a sprint; the sprint flag wins over the speed, so
        // speed 1 while sprinting on the left foot gives 5.
        int footInfo;
    };
    const Case cases[] = {{1, false, false, 0}, {1, false, true, 1}, {3, false, false, 2},
                          {3, false, true, 3},  {3, true, false, 4}, {1, true, true, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(SantaGait::FootInfo(c.speed, c.sprinting, c.left), c.footInfo) << c.speed;
}

TEST_F(SantaRig, StepsCoverTheDistanceAtTheStrideOfEachSpeed) {
    for (float speed : {1.0f, 2.0f, 3.5f, 5.0f}) {
        SCOPED_TRACE(speed);
        run(1.0f, speed);  // into the cycle
        // Steps from the blend into the cycle are dropped, so only the steady gait is counted.
        events.clear();
        run(10.0f, speed);
        // At 2 units a second the ten seconds cover 20 units, divided by the number of step
        // events. The tenth of tolerance takes in the part of a step cut off at either end.
        double metresPerStep = 10.0 * speed / static_cast<double>(events.size());
        EXPECT_NEAR(metresPerStep, SantaGait::Stride(speed), 0.1 * SantaGait::Stride(speed));
    }
}

TEST_F(SantaRig, AtAWalkThePlantedFeetAreAStrideApartAtContact) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        run(1.0f, speed);
        animator.setStateTime("Locomotion", 3.0f);  // right heel strike
        // Poses the bones at the chosen time directly; running a frame instead would move the
        // cycle on past the contact.
        animator.applyPose();
        Vec3 right = sole("RightLeg"), left = sole("LeftLeg");
        EXPECT_NEAR(right.z - left.z, SantaGait::Stride(speed), 0.03f) << "right ahead";
        EXPECT_NEAR(right.y, left.y, 0.01f) << "both on the ground";
    }
}

// Watches the foot detectors frame by frame for 6 s and pairs each landing with an event.
// Comparing the totals afterwards also catches steps that fired without a landing.
TEST_F(SantaRig, EachFootContactAtAWalkIsOneStepOfThatFoot) {
    run(1.0f, 1.5f);
    events.clear();
    int landings[2] = {0, 0};
    bool lifted[2] = {false, false};
    const char* feet[2] = {"RightFoot", "LeftFoot"};
    for (int i = 0; i < 6 * 60; ++i) {
        size_t before = events.size();
        run(kStep, 1.5f);
        for (int f = 0; f < 2; ++f) {
            float lift = parts[feet[f]]->localPosition().y - 0.08f;
            // Two thresholds keep one contact from counting twice: the foot must rise above 0.02
            // to be armed and then sink below 0.005 to land, so small wobbles near the ground are
            // ignored.
            bool landed = lifted[f] && lift < 0.005f;
            if (landed) {
                ++landings[f];
                // The step of that foot comes on the frame its foot comes down.
                ASSERT_GT(events.size(), before) << "frame " << i << " foot " << f;
                EXPECT_EQ(events.back(), f == 0 ? SantaClips::RIGHT_FOOT : SantaClips::LEFT_FOOT);
            }
            if (lift > 0.02f) lifted[f] = true;
            if (landed) lifted[f] = false;
        }
    }
    // Guards against a pass in which the feet never moved and both totals were zero.
    EXPECT_GT(landings[0], 4);
    int rights = static_cast<int>(std::count(events.begin(), events.end(), SantaClips::RIGHT_FOOT));
    EXPECT_EQ(rights, landings[0]);
    EXPECT_EQ(static_cast<int>(events.size()) - rights, landings[1]);
    EXPECT_GT(SantaGait::WALK_LIFT, 0.04f + 0.04f) << "a lifted detector leaves the ground";

    // Standing: the cycle fades out and no more steps come.
    run(1.0f, 0.0f);
    // The second just run lets the cycle fade out; steps during the fade are allowed and thrown
    // away here.
    events.clear();
    run(3.0f, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(script.MoveWeight(), 0.0f, 1e-6f);
}

TEST_F(SantaRig, TheJumpLiftsHimForHalfASecondWithArmsUp) {
    run(1.0f, 0.0f);
    float rest = parts["Model"]->localPosition().y;
    EXPECT_NEAR(rest, 0.0f, 0.01f) << "no jump before the flag";
    animator.setBool("Jump", true);
    // Half of the half-second jump, so the model should be at its highest point.
    run(0.25f, 0.0f);
    EXPECT_NEAR(parts["Model"]->localPosition().y, SantaClips::JUMP_HEIGHT, 0.03f);
    EXPECT_GT(inSanta("RightArm", Hand(1)).y, inSanta("RightArm", Vec3(0)).y)
        << "above the shoulder";
    EXPECT_GT(inSanta("LeftArm", Hand(-1)).y, inSanta("LeftArm", Vec3(0)).y)
        << "above the shoulder";
    // Lowered at the peak: the jump still has to come down from there, and the half second that
    // follows is enough to land.
    animator.setBool("Jump", false);
    run(0.5f, 0.0f);
    EXPECT_NEAR(parts["Model"]->localPosition().y, 0.0f, 0.01f) << "landed";
    EXPECT_LT(inSanta("RightArm", Hand(1)).y, inSanta("RightArm", Vec3(0)).y);
}

// The weights stand in for the game raising the rigs gradually. One frame is enough to pose them,
// and the rows run on the same rig, so each must fully replace the pose before it.
TEST_F(SantaRig, TheAimRigsRaiseTheArmsAndTurnTheBodyByTheirWeights) {
    struct Case {
        float weapon, torso, yaw, pitch;
    };
    for (Case c : {Case{1, 0.75f, 0, 0}, Case{1, 0.75f, 60, 0}, Case{1, 0.75f, -45, 20},
                   Case{0.5f, 0.375f, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << c.weapon << " " << c.yaw << " " << c.pitch);
        animator.setRigWeight("WeaponAim", c.weapon);
        animator.setRigWeight("TorsoAim", c.torso);
        animator.setRigWeight("HeadAim", c.torso);
        animator.setFloat("AimYaw", c.yaw);
        animator.setFloat("AimPitch", c.pitch);
        run(kStep, 0.0f);
        Vec3 arm = glm::normalize(inSanta("RightArm", Hand(1)) - inSanta("RightArm", Vec3(0)));
        // Yaw 0 is straight ahead and grows towards his right; pitch is positive upwards. The arm
        // is normalised, which asin needs.
        float yaw = std::atan2(arm.x, arm.z) * kRad2Deg;
        float pitch = std::asin(arm.y) * kRad2Deg;
        if (c.weapon >= 1) {
            EXPECT_NEAR(yaw, c.yaw, 4.0f) << "the gun arm points along the aim";
            EXPECT_NEAR(pitch, c.pitch, 4.0f);
        } else {
            // Hanging by Hand()'s own angles the arm points about 63 degrees down and fully raised
            // it would be level, so half weight must land in between.
            EXPECT_GT(pitch, -60.0f) << "half raised";
            EXPECT_LT(pitch, -10.0f);
        }
        Vec3 chest = inSanta("Body", Vec3(0, 0, 1)) - inSanta("Body", Vec3(0));
        // The body takes half the aim's yaw, scaled by the torso weight: 60 degrees at 0.75 turns
        // it 22.5.
        EXPECT_NEAR(std::atan2(chest.x, chest.z) * kRad2Deg, 0.5f * c.yaw * c.torso, 4.0f);
    }
    // Lowered again, the arm hangs; the lantern rig holds the left arm out front.
    animator.setRigWeight("WeaponAim", 0);
    animator.setRigWeight("TorsoAim", 0);
    animator.setRigWeight("LanternAim", 1);
    run(kStep, 0.0f);
    // The shoulder is at 0.54 + 0.64 = 1.18 and the hanging hand about 0.51 below it, near 0.67.
    EXPECT_LT(inSanta("RightArm", Hand(1)).y, 0.7f);
    Vec3 lantern = inSanta("LeftArm", Hand(-1)) - inSanta("LeftArm", Vec3(0));
    EXPECT_GT(lantern.z, 0.4f);
    EXPECT_LT(lantern.y, 0.0f);
}

TEST_F(SantaRig, UnpresentedNothingIsPosedAndNoStepFires) {
    // Brings the rig into mid-stride first, so a pose that kept updating would differ from the one
    // recorded.
    run(1.0f, 2.0f);
    Animator::setPresented(false);
    std::map<std::string, Vec3> held;
    for (auto& [name, o] : parts) held[name] = o->localPosition();
    events.clear();
    run(3.0f, 2.0f);
    EXPECT_TRUE(events.empty());
    for (auto& [name, o] : parts) EXPECT_EQ(o->localPosition(), held[name]) << name;
}

}  // namespace

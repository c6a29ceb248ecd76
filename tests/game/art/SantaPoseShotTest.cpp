// Santa walking and aiming as the window shows him, close up: the clips'
// poses reach the picture. Where the raised gun arm's mitten and the striding
// boot are drawn, the standing Santa shows something else (snow, his coat).
#include "tests/game/art/Level0Shot.h"

#include "engine/animation/Animator.h"

namespace {

using namespace level0_shot;

enum class Pose { Standing, Walking, Aiming };

struct Marks {
    Vec3 mitten{0.0f}, boot{0.0f};  // world points of the posed parts
};

// Poses Santa by hand and puts the camera beside him, a little in front.
void poseAndFrame(frost::Camera& camera, Pose pose, Marks& marks) {
    auto* tree = VELKT::LevelManagementScript::christmasTree.get();
    ASSERT_TRUE(tree && tree->santa);
    frost::Object& santa = tree->santa->object();
    auto* animator = santa.getComponent<frost::Animator>();
    ASSERT_NE(animator, nullptr);
    bool aiming = pose == Pose::Aiming, walking = pose == Pose::Walking;
    animator->setRigWeight("WeaponAim", aiming ? 1.0f : 0.0f);
    animator->setRigWeight("TorsoAim", aiming ? 0.75f : 0.0f);
    animator->setRigWeight("HeadAim", aiming ? 0.75f : 0.0f);
    animator->setRigWeight("LanternAim", 0.0f);
    animator->setFloat("AimYaw", 0.0f);
    animator->setFloat("AimPitch", 0.0f);
    animator->setFloat("Speed", walking ? 1.5f : 0.0f);
    animator->state("Locomotion")->weight = walking ? 1.0f : 0.0f;
    animator->state("Idle")->weight = walking ? 0.0f : 1.0f;
    animator->setStateTime("Idle", 0.0f);
    animator->setStateTime("Locomotion", 0.0f);  // right heel strike: legs apart
    animator->applyPose();
    frost::Object* arm = santa.find("Model/Body/RightArm");
    frost::Object* leg = santa.find("Model/RightLeg");
    ASSERT_TRUE(arm && leg);
    Vec3 hand = frost::angleAxis(18.0f, Vec3(0, 0, 1)) * frost::angleAxis(-20.0f, Vec3(1, 0, 0)) *
                Vec3(0, -0.57f, 0);
    marks.mitten = arm->transformPoint(hand);
    marks.boot = leg->transformPoint(Vec3(0, -0.45f, 0.12f));
    Vec3 side = santa.rotation() * Vec3(1, 0, 0), front = santa.forward();
    Vec3 eye = santa.position() + side * 3.0f + front * 0.8f + Vec3(0, 1.2f, 0);
    camera.object().setPosition(eye);
    camera.object().setRotation(
        frost::lookRotation(frost::normalized(santa.position() + Vec3(0, 0.85f, 0) - eye)));
}

Picture shotOf(Pose pose, const char* name, Marks& marks) {
    Options o;
    o.width = 480;
    o.height = 360;
    o.frames = 10;
    o.beforeShot = [pose, &marks](frost::Scene&, frost::Camera& camera) {
        poseAndFrame(camera, pose, marks);
    };
    return shoot(o, name);
}

// How much the pixels around where a world point lands differ between two
// pictures taken from the same place.
float differenceAt(const Picture& a, const Picture& b, Vec3 world) {
    Vec3 p = a.project(world);
    Vec3 sum(0.0f);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum +=
                glm::abs(a.at(int(p.x) + dx, int(p.y) + dy) - b.at(int(p.x) + dx, int(p.y) + dy));
    return (sum.r + sum.g + sum.b) / 9.0f;
}

TEST(SantaPoses, WalkingAndAimingShowInThePicture) {
    Marks standingMarks, walkingMarks, aimingMarks;
    Picture standing = shotOf(Pose::Standing, "santa-standing", standingMarks);
    Picture walking = shotOf(Pose::Walking, "santa-walking", walkingMarks);
    Picture aiming = shotOf(Pose::Aiming, "santa-aiming", aimingMarks);
    ASSERT_FALSE(standing.image.empty());
    ASSERT_FALSE(walking.image.empty());
    ASSERT_FALSE(aiming.image.empty());
    ASSERT_TRUE(aiming.inView(aimingMarks.mitten));
    ASSERT_TRUE(walking.inView(walkingMarks.boot));
    EXPECT_GT(glm::distance(aimingMarks.mitten, standingMarks.mitten), 0.4f) << "the arm came up";
    EXPECT_GT(differenceAt(aiming, standing, aimingMarks.mitten), 0.25f)
        << "the raised mitten is drawn where the pose holds it";
    EXPECT_GT(glm::distance(walkingMarks.boot, standingMarks.boot), 0.2f) << "the leg swung";
    EXPECT_GT(differenceAt(walking, standing, walkingMarks.boot), 0.25f)
        << "the striding boot is drawn where the pose puts it";
}

}  // namespace

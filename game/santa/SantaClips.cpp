#include "game/santa/SantaClips.h"

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/Animator.h"
#include "game/santa/SantaGait.h"

#include <cmath>

namespace VELKT {
namespace {

using frost::Animator;
using frost::Pose;
using frost::Quat;
using frost::Vec3;

const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// A limb hanging down swings forward (towards +z) by `degrees`.
Quat SwingForward(float degrees) {
    return frost::angleAxis(-degrees, kX);
}

void Idle(const Animator& a, float t, Pose& pose) {
    float breath = std::sin(t * 2.0f * frost::kPi / 3.0f);
    float look = std::sin(t * 2.0f * frost::kPi / 6.0f);
    pose.move("Model", Vec3(0, 0.008f * breath, 0));
    pose.rotate("Body", SwingForward(1.5f * breath));
    pose.rotate("Head", frost::angleAxis(10.0f * look * (1.0f - a.rigWeight("HeadAim")), kY));
    for (const char* arm : {"RightArm", "LeftArm"}) pose.rotate(arm, SwingForward(-2.0f * breath));
}

// p = 0: right heel strike, 0.5: left. A foot lifts while its leg swings forward.
void Locomotion(const Animator& a, float t, Pose& pose) {
    float speed = a.getFloat("Speed");
    float phase = t * 2.0f * frost::kPi;
    float c = std::cos(phase), s = std::sin(phase);
    float swing = SantaGait::LegSwingDegrees(speed);
    float lift = SantaGait::Lift(speed);
    float liftRight = lift * std::max(0.0f, -s), liftLeft = lift * std::max(0.0f, s);
    float run = frost::clamp01(speed / 5.0f);

    pose.rotate("RightLeg", SwingForward(swing * c));
    pose.rotate("LeftLeg", SwingForward(-swing * c));
    pose.move("RightLeg", Vec3(0, 0.5f * liftRight, 0));
    pose.move("LeftLeg", Vec3(0, 0.5f * liftLeft, 0));
    pose.move("RightFoot", Vec3(0, liftRight, 0));
    pose.move("LeftFoot", Vec3(0, liftLeft, 0));

    // Up over the planted leg, down as the other lands; leaning into the pace.
    pose.move("Model", Vec3(0, (0.03f + 0.04f * run) * std::fabs(s), 0));
    pose.rotate("Body", frost::angleAxis(6.0f * c, kY) * SwingForward(3.0f + 9.0f * run) *
                            frost::angleAxis(3.0f * s, kZ));
    pose.rotate("Head", SwingForward(-(2.0f + 6.0f * run)));
    // Arms swing against the legs unless they hold the gun or the lantern.
    float arms = swing * (0.6f + 0.4f * run);
    pose.rotate("RightArm", SwingForward(-arms * c * (1.0f - a.rigWeight("WeaponAim"))));
    pose.rotate("LeftArm", SwingForward(arms * c * (1.0f - a.rigWeight("LanternAim"))));
}

void Jump(const Animator&, float t, Pose& pose) {
    float u = std::sin(frost::kPi * frost::clamp01(t / SantaClips::JUMP_LENGTH));
    pose.move("Model", Vec3(0, SantaClips::JUMP_HEIGHT * u, 0));
    for (const char* leg : {"RightLeg", "LeftLeg"}) {
        pose.rotate(leg, SwingForward(25.0f * u));
        pose.move(leg, Vec3(0, 0.06f * u, 0));
    }
    pose.move("RightFoot", Vec3(0, SantaClips::JUMP_HEIGHT * u, 0));
    pose.move("LeftFoot", Vec3(0, SantaClips::JUMP_HEIGHT * u, 0));
    pose.rotate("RightArm", frost::angleAxis(110.0f * u, kZ));  // both arms up and out
    pose.rotate("LeftArm", frost::angleAxis(-110.0f * u, kZ));
    pose.rotate("Head", SwingForward(-12.0f * u));
}

// The direction an arm hangs in as built (out 18 degrees, forward 20).
Vec3 ArmRest(float side) {
    return frost::angleAxis(side * 18.0f, kZ) * frost::angleAxis(-20.0f, kX) * Vec3(0, -1, 0);
}

Vec3 Direction(float yawDegrees, float pitchDegrees) {
    float yaw = yawDegrees * frost::kDeg2Rad, pitch = pitchDegrees * frost::kDeg2Rad;
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

void Aim(const Animator& a, float, Pose& pose) {
    float yaw = frost::clamp(a.getFloat("AimYaw"), -120.0f, 120.0f);
    float pitch = frost::clamp(a.getFloat("AimPitch"), -45.0f, 45.0f);
    float torso = a.rigWeight("TorsoAim"), head = a.rigWeight("HeadAim");
    float gun = a.rigWeight("WeaponAim"), lantern = a.rigWeight("LanternAim");
    const Quat none(1, 0, 0, 0);

    // The body turns half way, the head and the gun arm the rest.
    float bodyYaw = 0.5f * yaw * torso;
    pose.rotate("Body", frost::angleAxis(bodyYaw, kY));
    pose.rotate(
        "Head",
        frost::slerp(
            none, frost::angleAxis(yaw - bodyYaw, kY) * frost::angleAxis(-0.5f * pitch, kX), head));
    Vec3 along = Direction(yaw - bodyYaw, pitch);
    pose.rotate("RightArm", frost::slerp(none, frost::fromToRotation(ArmRest(1), along), gun));
    // The lantern is held out in front, a little low.
    Vec3 lanternAt = Direction(0.0f, -35.0f);
    pose.rotate("LeftArm",
                frost::slerp(none, frost::fromToRotation(ArmRest(-1), lanternAt), lantern));
}

}  // namespace

void SantaClips::Define() {
    using frost::AnimationClip;
    using frost::AnimationClipLibrary;
    AnimationClipLibrary::define(IDLE, AnimationClip(6.0f, true, Idle));
    AnimationClipLibrary::define(
        LOCOMOTION, AnimationClip(1.0f, true, Locomotion, {{0.0f, RIGHT_FOOT}, {0.5f, LEFT_FOOT}}));
    AnimationClipLibrary::define(JUMP, AnimationClip(JUMP_LENGTH, false, Jump));
    AnimationClipLibrary::define(AIM, AnimationClip(1.0f, true, Aim));
}

}  // namespace VELKT

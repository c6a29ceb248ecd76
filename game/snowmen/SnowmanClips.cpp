/*
 * Computes the body's pose from the clip time, and for the roll also from "Movement", and
 * registers both functions under their clip names.
 */
#include "game/snowmen/SnowmanClips.h"

#include "engine/animation/AnimationClipLibrary.h"
#include "engine/animation/Animator.h"

#include <cmath>

namespace VELKT {
namespace {

using frost::Animator;
using frost::Pose;
using frost::Vec3;

void Roll(const Animator& a, float t, Pose& pose) {
    float m = frost::clamp01(a.getFloat("Movement"));
    // One full sine per clip length, so the looping clip joins without a jump.
    float s = std::sin(t / SnowmanClips::ROLL_LENGTH * 2.0f * frost::kPi);
    pose.rotate("Model", frost::angleAxis(SnowmanClips::ROLL_DEGREES * m * s, Vec3(0, 0, 1)));
    pose.move("Model", Vec3(0, 0.03f * m * std::fabs(s), 0));
}

// Up and down again, leaning back a little at the top.
void Hop(const Animator&, float t, Pose& pose) {
    // Half a sine: 0 at the start, 1 at 0.175 s and 0 again at 0.35 s; the clamp keeps later times
    // on the ground.
    float u = std::sin(frost::kPi * frost::clamp01(t / SnowmanClips::HOP_LENGTH));
    pose.move("Model", Vec3(0, SnowmanClips::HOP_HEIGHT * u, 0));
    pose.rotate("Model", frost::angleAxis(-8.0f * u, Vec3(1, 0, 0)));
}

}  // namespace

void SnowmanClips::Define() {
    using frost::AnimationClip;
    frost::AnimationClipLibrary::define(ROLL, AnimationClip(ROLL_LENGTH, true, Roll));
    frost::AnimationClipLibrary::define(HOP, AnimationClip(HOP_LENGTH, false, Hop));
}

}  // namespace VELKT

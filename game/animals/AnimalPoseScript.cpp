/*
 * Turns the animator's flags into a pose of the model in lateUpdate. The flags choose a step rate
 * and a target pitch; a wrapping phase drives bob, sway and roll while the pitch eases to its
 * target, and the sum becomes the body's local position and rotation.
 */
#include "game/animals/AnimalPoseScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

#include <cmath>

namespace VELKT::Animals {

using frost::Vec3;

void AnimalPoseScript::reflect(frost::Fields& f) {
    f("animator", animator)("body", body)("height", height)("hindOffset", hindOffset)(
        "walkCycles", walkCycles)("runCycles", runCycles);
}

void AnimalPoseScript::lateUpdate() {
    frost::Animator* a = animator.get();
    frost::Object* model = body.get();
    if (!a || !model) return;
    bool scaled = a->updateMode == frost::Animator::UpdateMode::Normal;
    float dt = (scaled ? frost::Time::deltaTime() : frost::Time::unscaledDeltaTime()) * a->speed;
    bool walking = a->getBool("isWalking"), running = a->getBool("isRunning");
    bool barking = a->getBool("isBarking"), howling = a->getBool("isHowling");
    bool standing = a->getBool("isStanding"), sitting = a->getBool("isSitting");

    float cycles = running ? runCycles : walking ? walkCycles : barking ? 5.0f : 0.0f;
    // Wrapped to stay below 1, so precision does not fade in a long game; 2 cycles per second over
    // 0.1 s add 0.2.
    _phase = std::fmod(_phase + static_cast<double>(dt * cycles), 1.0);
    float s = std::sin(static_cast<float>(_phase) * 2.0f * frost::kPi);

    float pitch = 0, lift = 0, roll = 0;
    if (standing)
        pitch = -38;
    else if (howling)
        pitch = -24;
    else if (sitting)
        pitch = -18;
    // Capped at 1, so a frame longer than 1/8 s lands on the target instead of overshooting; 0.05
    // s covers 40% of the gap.
    float k = frost::clamp01(dt * 8.0f);
    _pitch += (pitch - _pitch) * k;
    _lift += (lift - _lift) * k;

    float bob = 0, sway = 0;
    if (running) {
        bob = std::fabs(s) * 0.16f * height;
        sway = s * 7.0f;
    } else if (walking) {
        bob = std::fabs(s) * 0.05f * height;
        roll = s * 3.0f;
    } else if (barking) {
        sway = s * 6.0f;
    }
    // Rear and sit about the hind legs, so the hind feet stay on the ground.
    frost::Quat r = frost::euler(_pitch + sway, 0, roll);
    Vec3 pivot(0, 0, hindOffset);
    // pivot - r * pivot cancels the shift the rotation gives the pivot, which stays put apart from
    // bob and lift.
    model->setLocalPosition(pivot - r * pivot + Vec3(0, bob + _lift, 0));
    model->setLocalRotation(r);
}

}  // namespace VELKT::Animals

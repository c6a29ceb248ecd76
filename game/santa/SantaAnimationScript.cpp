/*
 * Sets the animator's blend weights, cycle speed, jump restart and aim angles in each late update.
 * start() defines the clips and hooks the animator's events, which come back through FootContact()
 * as footsteps on the controller. _move and _wasJumping carry the blend and the last jump flag
 * from one frame to the next.
 */
#include "game/santa/SantaAnimationScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/santa/SantaClips.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SantaGait.h"

#include <cmath>

namespace VELKT {

void SantaAnimationScript::reflect(frost::Fields& f) {
    f("santa", santa)("animator", animator);
}

void SantaAnimationScript::start() {
    SantaClips::Define();
    frost::Animator* a = animator.get();
    if (!a) return;
    // The jump plays when "Jump" comes on, not at the start.
    a->setStateTime("Jump", 2.0f * SantaClips::JUMP_LENGTH);
    // The animator holds the callback, so it captures a Ref and checks it: a bare pointer would
    // dangle if the component went first.
    frost::Ref<SantaAnimationScript> self(*this);
    a->onEvent = [self](const frost::AnimationEvent& e) {
        if (SantaAnimationScript* s = self.get()) s->FootContact(e.value);
    };
}

void SantaAnimationScript::FootContact(int foot) {
    SantaControlScript* s = santa.get();
    frost::Animator* a = animator.get();
    if (!s || !a) return;
    s->AnimationLegStep(
        SantaGait::FootInfo(a->getFloat("Speed"), s->IsSprinting(), foot == SantaClips::LEFT_FOOT));
}

void SantaAnimationScript::lateUpdate() {
    frost::Animator* a = animator.get();
    if (!a || !frost::Animator::presented()) return;
    bool scaled = a->updateMode == frost::Animator::UpdateMode::Normal;
    float dt = (scaled ? frost::Time::deltaTime() : frost::Time::unscaledDeltaTime()) * a->speed;

    float speed = a->getFloat("Speed");
    float target = speed >= SantaGait::MIN_SPEED ? 1.0f : 0.0f;
    // A full change between idle and walking takes about a sixth of a second.
    _move = frost::moveTowards(_move, target, 6.0f * dt);
    // The floor on the speed keeps the legs turning while the cycle fades out after he stops.
    if (frost::Animator::State* cycle = a->state("Locomotion")) {
        // One cycle is two steps.
        cycle->speed = 0.5f * SantaGait::StepsPerSecond(std::max(speed, SantaGait::MIN_SPEED));
        cycle->weight = _move;
    }
    if (frost::Animator::State* idle = a->state("Idle")) idle->weight = 1.0f - _move;

    bool jumping = a->getBool("Jump");
    // Only the change from off to on rewinds the clip, so a flag that stays on does not restart
    // it.
    if (jumping && !_wasJumping) a->setStateTime("Jump", 0.0f);
    _wasJumping = jumping;

    SantaControlScript* s = santa.get();
    frost::Object* aimTarget = s ? s->animationAimTarget.get() : nullptr;
    if (!aimTarget) return;
    frost::Object* from = s->aimPosition ? s->aimPosition.get() : &s->object();
    frost::Vec3 d =
        glm::inverse(s->object().rotation()) * (aimTarget->position() - from->position());
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A target straight above or below has no yaw, so the last angles stay.
    if (flat < 1e-4f) return;
    // In his own frame a target at x 1, z 1 gives a yaw of 45 degrees.
    a->setFloat("AimYaw", std::atan2(d.x, d.z) * frost::kRad2Deg);
    a->setFloat("AimPitch", std::atan2(d.y, flat) * frost::kRad2Deg);
}

}  // namespace VELKT

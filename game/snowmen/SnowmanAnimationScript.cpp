/*
 * Feeds the animator once per frame from the snowman's speed and hit count. start notes the
 * current count, and lateUpdate restarts the hop when the count has changed since, so several hits
 * within one frame give one hop.
 */
#include "game/snowmen/SnowmanAnimationScript.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/snowmen/SnowmanClips.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

void SnowmanAnimationScript::reflect(frost::Fields& f) {
    f("snowman", snowman)("animator", animator);
}

void SnowmanAnimationScript::start() {
    SnowmanClips::Define();
    // No hop until the first hit.
    if (frost::Animator* a = animator.get())
        a->setStateTime("Hop", 2.0f * SnowmanClips::HOP_LENGTH);
    if (SnowmanScript* s = snowman.get()) _hits = s->Hits();
}

void SnowmanAnimationScript::lateUpdate() {
    frost::Animator* a = animator.get();
    SnowmanScript* s = snowman.get();
    // Returning here leaves _hits alone, so a hit taken meanwhile still gives a hop once frames
    // are presented again.
    if (!a || !s || !frost::Animator::presented()) return;
    float speed = s->navMeshAgent ? glm::length(s->navMeshAgent->velocity()) : 0.0f;
    a->setFloat("Movement", frost::clamp01(speed / SnowmanScript::MOVEMENT_ANIMATION_MAX_SPEED));
    if (s->Hits() != _hits) {
        _hits = s->Hits();
        a->setStateTime("Hop", 0.0f);
    }
}

}  // namespace VELKT

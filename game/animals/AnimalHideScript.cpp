/*
 * Takes over an animal's agent while LevelContext reports an ongoing snowman coordination, and
 * gives it back to the wander script afterwards. start drops dead hiding places and removes the
 * component if none is left. After that fixedUpdate picks the nearest place on one step and steers
 * to it on the following ones; _hidePosition tells these two phases apart.
 */
#include "game/animals/AnimalHideScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/animals/AnimalSupport.h"
#include "game/shared/LevelContext.h"

namespace VELKT::Animals {

using frost::Vec3;

void AnimalHideScript::reflect(frost::Fields& f) {
    f("animator", animator)("wanderScript", wanderScript)("navMeshAgent", navMeshAgent)(
        "runningAnimationID", runningAnimationID)("hideDistance", hideDistance)(
        "hideSpeed", hideSpeed)("hidePositions", hidePositions);
}

void AnimalHideScript::awake() {
    _random.seed(Cosmetic::Seed());
}

void AnimalHideScript::start() {
    SetAnimatorClock(animator.get(), false);
    std::erase_if(hidePositions, [](const frost::Ref<frost::Object>& p) { return !p; });
    if (hidePositions.empty()) {
        scene().destroy(*this);
        return;
    }
    _hideDistanceSqr = hideDistance * hideDistance;
}

static float DistanceSqr(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}

void AnimalHideScript::fixedUpdate() {
    LevelContext* tree = LevelContext::Current();
    AnimalWanderScript* wander = wanderScript.get();
    if (!tree || !tree->OngoingSnowmanCoordination()) {
        if (wander && !wander->enabled()) wander->setEnabled(true);
        if (_hidePosition)
            if (frost::Animator* a = animator.get()) a->setBool(runningAnimationID, false);
        _hidePosition.reset();
        return;
    }
    SetAnimatorClock(animator.get(), tree->IsGameGoing());
    frost::NavMeshAgent* agent = navMeshAgent.get();
    if (agent) agent->speed = hideSpeed;
    // Both scripts set an agent's speed and destination on the fixed step, so wandering must be
    // off or the two would overwrite each other.
    if (wander && wander->enabled()) wander->setEnabled(false);
    Vec3 at = object().position();
    frost::Object* hide = _hidePosition.get();
    if (!hide) {
        float best = 0;
        for (auto& p : hidePositions) {
            if (!p) continue;
            float d = DistanceSqr(p->position(), at);
            // The first live place is taken whatever best holds; on a tie the earlier one stays.
            if (!hide || d < best) {
                hide = p.get();
                best = d;
            }
        }
        _hidePosition = hide;
        return;
    }
    Vec3 spot = hide->position();
    // With hideDistance 2 the squares are compared with 4. The goal drawn below lies within 2 of
    // the spot, so later steps keep it instead of drawing anew.
    if (agent && DistanceSqr(at, spot) > _hideDistanceSqr &&
        (!agent->hasPath() || DistanceSqr(agent->destination(), spot) > _hideDistanceSqr)) {
        frost::Vec2 d = Cosmetic::InsideUnitCircle(_random) * hideDistance;
        agent->setDestination(spot + Vec3(d.x, 0, d.y));
    }
    if (frost::Animator* a = animator.get())
        a->setBool(runningAnimationID, agent && frost::magnitude(agent->velocity()) > 1.0f);
}

}  // namespace VELKT::Animals

/*
 * Alternates the wolf between walking and howling on the fixed step. _attackUntil is the switch:
 * negative while it walks, otherwise the time the howl ends, which is also what IsHowling() reads.
 * A howl scares snowmen within range on its steps until it ends, while trigger and collision
 * events scare those that touch the wolf in either state.
 */
#include "game/animals/WolfScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/animals/AnimalSupport.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT::Animals {

using frost::Vec3;

void ScareOnContact(frost::Object* other) {
    if (!other || !other->compareTag("Snowman")) return;
    SnowmanScript* snowman = other->getComponent<SnowmanScript>();
    // A snowman that has already got away is not sent fleeing again.
    if (snowman && !snowman->HasGotAway()) snowman->Flee();
}

void WolfScript::reflect(frost::Fields& f) {
    f("animator", animator)("navMeshAgent", navMeshAgent)(
        "barkShockwaveParticles", barkShockwaveParticles)("vuuuooohAudio", vuuuooohAudio)(
        "navPoints", navPoints)("wanderSpeed", wanderSpeed)("wanderInterval", wanderInterval)(
        "attackInterval", attackInterval)("attackDuration", attackDuration)("attackRange",
                                                                            attackRange);
}

void WolfScript::start() {
    std::erase_if(navPoints, [](const frost::Ref<frost::Object>& p) { return !p; });
    if (!navPoints.empty()) {
        frost::Object& point = *navPoints[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(navPoints.size())))];
        Vec3 at = point.position();
        frost::NavMeshHit hit;
        // Snaps the chosen point to the navmesh within 8 units; if nothing is found, the raw point
        // is used.
        if (scene().system<frost::Navigation>().samplePosition(at, 8.0f, hit)) at = hit.position;
        object().setPositionAndRotation(at, point.rotation());
        // Moves the agent along with the object, so that its own idea of where it is agrees with
        // the new position.
        if (navMeshAgent) navMeshAgent->warp(at);
    }
    // One factor works both ways: an intensity of 0.5 cuts the interval from 20 to 10 and doubles
    // the range from 12 to 24. It must be applied before the timer draw and the squaring below.
    if (auto& m = LevelContext::ModificationUpgrades) {
        attackInterval *= m->WolfIntensity();
        attackRange *= 1.0f / m->WolfIntensity();
    }
    double now = frost::Time::time();
    _nextWanderTime = now + RandomInterval(wanderInterval);
    _nextAttackTime = now + RandomInterval(attackInterval);
    _attackRangeSqr = attackRange * attackRange;
    if (navMeshAgent) navMeshAgent->speed = wanderSpeed;
    _previousRotation = object().rotation();
    SetEmitting(barkShockwaveParticles.get(), false);
}

// On the fixed step: its howls scare snowmen on a schedule.
void WolfScript::fixedUpdate() {
    LevelContext* tree = LevelContext::Current();
    frost::Animator* a = animator.get();
    frost::NavMeshAgent* agent = navMeshAgent.get();
    if (!tree || !tree->IsGameStarted()) {
        SetAnimatorClock(a, false);
        if (a) {
            a->setBool("isHowling", false);
            a->setBool("isWalking", false);
        }
        return;
    }
    SetAnimatorClock(a, true);
    double now = frost::Time::time();
    frost::Quat rotation = object().rotation();
    float turned = TurnAngle(_previousRotation, rotation);
    _previousRotation = rotation;

    if (_attackUntil < 0) {
        if (a) a->setBool("isHowling", false);
        SetEmitting(barkShockwaveParticles.get(), false);
        if (agent) agent->isStopped = false;
        if (_nextAttackTime <= now && tree->IsGameGoing() && tree->SnowmanCount() > 0) {
            if (vuuuooohAudio) vuuuooohAudio->PlayOneShot();
            // This step still finishes as a walking one; the agent stops and the howl animation
            // starts on the next.
            _attackUntil = now + attackDuration;
        } else if (agent && (!agent->hasPath() || agent->remainingDistance() <= 1.0f)) {
            // A negative time means the wolf is on its way. Only once it has no path or is within
            // 1 unit of its goal is the pause drawn, so the pause counts from arrival: arriving at
            // 50 with a draw of 4, it leaves at 54 or just after.
            if (_nextWanderTime < 0) {
                _nextWanderTime = now + RandomInterval(wanderInterval);
            } else if (_nextWanderTime <= now && !navPoints.empty()) {
                _nextWanderTime = -1;
                auto& p = navPoints[static_cast<size_t>(
                    frost::Random::range(0, static_cast<int>(navPoints.size())))];
                if (p) agent->setDestination(p->position());
            }
        }
        bool moving = agent && agent->velocity() != Vec3(0.0f);
        if (a) a->setBool("isWalking", moving || turned > 0);
        return;
    }

    if (agent) agent->isStopped = true;
    if (a) {
        a->setBool("isHowling", true);
        a->setBool("isWalking", false);
    }
    SetEmitting(barkShockwaveParticles.get(), true);
    // A howl begun at 40 with a duration of 2 ends on the first step at or after 42, and that step
    // scares nobody. The wait for the next howl is drawn from here, not from the start of this
    // one. The animation and particles are switched off by the next walking step.
    if (_attackUntil <= now) {
        _attackUntil = -1;
        _nextAttackTime = now + RandomInterval(attackInterval);
        return;
    }
    // Repeated on each howling step, so a snowman that walks into range midway is caught as well.
    ScareSnowmenWithin(*tree, object().position(), _attackRangeSqr);
}

void WolfScript::onTriggerEnter(const frost::TriggerEvent& e) {
    ScareOnContact(e.object);
}
void WolfScript::onCollisionEnter(const frost::CollisionEvent& e) {
    ScareOnContact(e.object);
}

}  // namespace VELKT::Animals

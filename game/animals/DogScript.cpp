/*
 * Steps the dog through waiting for the game, barking, wandering and chasing, tested in that order
 * on the fixed step. No state is stored by name: _barkingUntil and _targetSnowman decide it, and
 * the attack timer moves the dog from wandering to a chase. Reaching the snowman makes it flee,
 * clears the target and starts the bark, after which the dog wanders again.
 */
#include "game/animals/DogScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "game/animals/AnimalSupport.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

using Animals::RandomInterval;
using frost::Vec3;

void DogScript::reflect(frost::Fields& f) {
    f("animator", animator)("navMeshAgent", navMeshAgent)(
        "barkShockwaveParticles", barkShockwaveParticles)("barkAudio", barkAudio)(
        "wanderSpeed", wanderSpeed)("wanderRange", wanderRange)("attackSpeed", attackSpeed)(
        "attackRange", attackRange)("wanderInterval", wanderInterval)(
        "attackInterval", attackInterval)("attackPathCalculateInterval",
                                          attackPathCalculateInterval);
}

void DogScript::DrawTimers(double now) {
    _nextWanderTime = now + RandomInterval(wanderInterval);
    _nextAttackTime = now + RandomInterval(attackInterval);
}

void DogScript::start() {
    _startPosition = object().position();
    _previousRotation = object().rotation();
    // The upgrades scale the fields in place, so this has to come before DrawTimers(), which reads
    // attackInterval. An intensity of 0.5 turns an interval of 10 into 5.
    if (auto& m = LevelContext::ModificationUpgrades) {
        attackInterval *= m->DogIntensity();
        attackSpeed *= m->DogSpeed();
    }
    DrawTimers(frost::Time::time());
    _attackRangeSqr = attackRange * attackRange;
}

bool DogScript::IsBarking() const {
    return _barkingUntil > frost::Time::time();
}

// On the fixed step: its timers and draws pick which snowman it chases.
void DogScript::fixedUpdate() {
    LevelContext* tree = LevelContext::Current();
    frost::Animator* a = animator.get();
    frost::NavMeshAgent* agent = navMeshAgent.get();
    if (!tree || !tree->IsGameStarted()) {
        Animals::SetAnimatorClock(a, false);
        if (a) {
            a->setBool("isBarking", false);
            a->setBool("isWalking", false);
            a->setBool("isRunning", false);
        }
        return;
    }
    Animals::SetAnimatorClock(a, true);
    double now = frost::Time::time();
    frost::Quat rotation = object().rotation();
    float turned = Animals::TurnAngle(_previousRotation, rotation);
    // Updated before the bark's early return, so turning during a bark doesn't show up as one big
    // turn on the first step after it.
    _previousRotation = rotation;

    // The agent stays stopped after the bark runs out until the wandering branch below releases
    // it.
    if (_barkingUntil > now) {
        if (agent) agent->isStopped = true;
        if (a) {
            a->setBool("isBarking", true);
            a->setBool("isWalking", false);
            a->setBool("isRunning", false);
        }
        return;
    }
    if (a) a->setBool("isBarking", false);

    SnowmanScript* target = _targetSnowman.get();
    if (!target) {
        _targetSnowman.reset();
        if (a) a->setBool("isRunning", false);
        if (agent) {
            agent->speed = wanderSpeed;
            agent->isStopped = false;
        }
        if (_nextAttackTime <= now && tree->IsGameGoing() && tree->SnowmanCount() > 0) {
            // Zero is already due, so the first chase step sets a path at once instead of waiting
            // out an old interval.
            _nextAttackPathCalculateTime = 0;
            _nextAttackTime = now + RandomInterval(attackInterval);
            const auto& snowmans = tree->Snowmans();
            // The upper bound has to be exclusive for this index: three snowmen need 0 to 2.
            _targetSnowman = snowmans[static_cast<size_t>(
                frost::Random::range(0, static_cast<int>(snowmans.size())))];
        } else if (_nextWanderTime <= now) {
            _nextWanderTime = now + RandomInterval(wanderInterval);
            frost::Vec2 d = frost::Random::insideUnitCircle() * wanderRange;
            // The offset is taken from the level object, not from the dog, so successive wanders
            // don't drift away: with a range of 12 the destination is at most 12 from it on the
            // ground plane.
            if (agent) agent->setDestination(tree->LevelObject().position() + Vec3(d.x, 0, d.y));
        }
        bool moving = agent && agent->velocity() != Vec3(0.0f);
        // Turning on the spot counts as walking too, so the legs move while the agent's velocity
        // is zero.
        if (a) a->setBool("isWalking", moving || turned > 0);
        return;
    }

    if (agent) agent->speed = attackSpeed;
    if (a) {
        a->setBool("isWalking", false);
        a->setBool("isRunning", true);
    }
    Vec3 d = target->object().position() - object().position();
    // Compares squares to avoid a root, height included. At a range of 2, an offset of (1, 0, 1.5)
    // gives 3.25, within 4, so the dog barks.
    if (glm::dot(d, d) <= _attackRangeSqr) {
        target->Flee();
        _targetSnowman.reset();
        // Redrawn from the end of the chase, so its length doesn't eat into the wait for the next
        // one.
        DrawTimers(now);
        _nextAttackPathCalculateTime = 0;
        if (barkAudio) barkAudio->PlayOneShot();
        if (barkShockwaveParticles) barkShockwaveParticles->emit(1);
        _barkingUntil = now + 1.0;
    } else if (_nextAttackPathCalculateTime <= now) {
        _nextAttackPathCalculateTime = now + attackPathCalculateInterval;
        if (agent) {
            agent->isStopped = false;
            // Aims a quarter of a second ahead of the snowman: one moving at 2 units a second is
            // led by 0.5.
            Vec3 lead =
                target->navMeshAgent ? target->navMeshAgent->velocity() * 0.25f : Vec3(0.0f);
            agent->setDestination(target->object().position() + lead);
        }
    }
}

}  // namespace VELKT

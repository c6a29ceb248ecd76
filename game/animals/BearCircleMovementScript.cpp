/*
 * Moves the bear along a circle by advancing the angle _t, and interrupts the walk with timed
 * roars. start draws the walking sense, the starting angle and the first roar time. fixedUpdate
 * then switches between two states held in _attackUntil: negative means walking, otherwise it is
 * the time the roar ends. Until the game has started the bear stands still on the real clock.
 * Contacts go to ScareOnContact in either state.
 */
#include "game/animals/BearCircleMovementScript.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsEvents.h"
#include "game/animals/AnimalSupport.h"
#include "game/animals/WolfScript.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"
#include "game/snowmen/SnowmanScript.h"

#include <cmath>

namespace VELKT::Animals {

using frost::Vec3;

void BearCircleMovementScript::reflect(frost::Fields& f) {
    f("animator", animator)("attackShockwaveParticles", attackShockwaveParticles)(
        "rawrAudio", rawrAudio)("walkCenter", walkCenter)("walkCenterDistance", walkCenterDistance)(
        "walkSpeed", walkSpeed)("attackInterval", attackInterval)("attackDuration", attackDuration)(
        "attackRange", attackRange);
}

Vec3 BearCircleMovementScript::CirclePoint(float t) const {
    return walkCenter + Vec3(std::cos(t), 0, std::sin(t)) * walkCenterDistance;
}

void BearCircleMovementScript::start() {
    _walkSpeed = frost::Random::chance(0.5f) ? -walkSpeed : walkSpeed;
    _t = frost::Random::uniform(0.0f, 2.0f * frost::kPi);
    if (auto& m = LevelContext::ModificationUpgrades) {
        // An intensity of 0.8 shortens the interval from 16 to 12.8 and widens the range from 4 to
        // 5. This has to come before the first roar time and the squared range, which are derived
        // from the results.
        attackInterval *= m->BearIntensity();
        attackRange *= 1.0f / m->BearIntensity();
    }
    _nextAttackTime = frost::Time::time() + RandomInterval(attackInterval);
    _attackRangeSqr = attackRange * attackRange;
    Vec3 at = CirclePoint(_t);
    Vec3 away = frost::normalized(Vec3(at.x - walkCenter.x, 0, at.z - walkCenter.z));
    Vec3 ground = ProbeDown(scene(), at, 8.0f, frost::Layers::TerrainMask);
    // At zero radius there is no outward direction, so the bear keeps the rotation it has.
    object().setPositionAndRotation(
        ground, away == Vec3(0.0f) ? object().rotation() : frost::lookRotation(away));
    SetEmitting(attackShockwaveParticles.get(), false);
}

// On the fixed step: the circle and the roars scare snowmen, so they must not
// hang on the frame rate.
void BearCircleMovementScript::fixedUpdate() {
    LevelContext* tree = LevelContext::Current();
    frost::Animator* a = animator.get();
    if (!tree || !tree->IsGameStarted()) {
        SetAnimatorClock(a, false);
        if (a) {
            a->setBool("isWalking", false);
            a->setBool("isStanding", false);
        }
        return;
    }
    SetAnimatorClock(a, true);
    double now = frost::Time::time();
    float dt = frost::Time::deltaTime();

    if (_attackUntil < 0) {
        if (a) {
            a->setBool("isWalking", true);
            a->setBool("isStanding", false);
        }
        SetEmitting(attackShockwaveParticles.get(), false);
        if (_nextAttackTime <= now) {
            if (rawrAudio) rawrAudio->PlayOneShot();
            // Pose, shockwave and scaring begin on the next step, in the branch below.
            _attackUntil = now + attackDuration;
            return;
        }
        _t += dt * _walkSpeed;
        // The ray starts at walkCenter's height and reaches 8 down; if it hits nothing, the bear
        // is put at the circle's height.
        Vec3 ground = ProbeDown(scene(), CirclePoint(_t), 8.0f, frost::Layers::TerrainMask);
        // Aims at where the walk will be 0.1 s later, 0.05 radians on at a speed of 0.5. The
        // signed speed makes this point lie ahead in either walking sense.
        Vec3 ahead = CirclePoint(_t + 0.1f * _walkSpeed) - ground;
        ahead = frost::normalized(Vec3(ahead.x, 0, ahead.z));
        Vec3 forward = object().forward();
        Vec3 blended = frost::normalized(frost::lerp(forward, ahead, frost::clamp01(dt)));
        object().setPosition(ground);
        if (blended != Vec3(0.0f)) object().setRotation(frost::lookRotation(blended));
        return;
    }

    if (a) {
        a->setBool("isWalking", false);
        a->setBool("isStanding", true);
    }
    SetEmitting(attackShockwaveParticles.get(), true);
    if (_attackUntil <= now) {
        _attackUntil = -1;
        // The next interval counts from the end of the roar, not from its start.
        _nextAttackTime = now + RandomInterval(attackInterval);
        return;
    }
    // Runs on each roaring step but the last, so snowmen that come into range midway flee as well.
    ScareSnowmenWithin(*tree, object().position(), _attackRangeSqr);
}

void BearCircleMovementScript::onTriggerEnter(const frost::TriggerEvent& e) {
    ScareOnContact(e.object);
}
void BearCircleMovementScript::onCollisionEnter(const frost::CollisionEvent& e) {
    ScareOnContact(e.object);
}

}  // namespace VELKT::Animals

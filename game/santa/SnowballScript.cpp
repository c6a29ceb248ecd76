/*
 * Carries one snowball from launch to removal. start sets the time limit and pushes the body;
 * later fixedUpdate, when time is up, or onCollisionEnter, on terrain or a snowman, calls Remove,
 * which detaches the particles before destroying the ball. Burst leaves the impact effect behind.
 */
#include "game/santa/SnowballScript.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "game/santa/Leftovers.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/snowmen/SnowmanScript.h"

namespace VELKT {

void SnowballScript::reflect(frost::Fields& f) {
    f("ballBody", ballBody)("trailParticles", trailParticles)("flakeParticles", flakeParticles)(
        "objectHitAudio", objectHitAudio)("hitTemplate", hitTemplate)("damage", damage)(
        "force", force)("weaponType", weaponType);
}

void SnowballScript::start() {
    _flyAwayTime = frost::Time::time() + FLY_DURATION;
    if (ballBody) ballBody->addVelocityChange(object().forward() * force);
}

void SnowballScript::fixedUpdate() {
    // _flyAwayTime is -1 until start runs, and without the Launched test that would read as an
    // expired flight.
    if (Launched() && frost::Time::time() >= _flyAwayTime) Remove();
}

void SnowballScript::onCollisionEnter(const frost::CollisionEvent& e) {
    // Remove only marks the ball for destruction, so another contact can still arrive and would
    // damage a second snowman.
    if (object().destroying()) return;
    if (e.layer == TERRAIN_LAYER) {
        Remove();
        Burst(e.normal);
        if (objectHitAudio) objectHitAudio->PlayOneShot(object().position());
        return;
    }
    if (e.compareTag("Snowman")) {
        // The normal points out of the snowman, so its negation tips it away from the shot.
        if (auto* snowman = e.getComponent<SnowmanScript>())
            snowman->Damage(-e.normal, damage, weaponType);
        Remove();
        Burst(e.normal);
    }
    // Anything else: the ball bounces on under physics.
}

void SnowballScript::Burst(frost::Vec3 normal) {
    if (!hitTemplate) return;
    // The up vector must not be parallel to the normal: on flat ground that is (0, 1, 0), so
    // kForward replaces kUp.
    frost::Vec3 up = std::fabs(normal.y) > 0.99f ? frost::kForward : frost::kUp;
    frost::Object& burst =
        scene().instantiate(*hitTemplate, object().position(), frost::lookRotation(normal, up));
    scene().destroy(burst, HIT_BURST_LIFETIME);
}

void SnowballScript::Remove() {
    DetachParticles(trailParticles.get(), object(), 0.5f);
    DetachParticles(flakeParticles.get(), object(), 3.0f);
    scene().destroy(object());
}

}  // namespace VELKT

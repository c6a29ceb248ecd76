#include "game/santa/FlareScript.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/santa/Leftovers.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"

#include <cmath>

namespace VELKT {

void FlareScript::reflect(frost::Fields& f) {
    MeltingTrigger::reflect(f);
    f("flareBody", flareBody)("flareLight", flareLight)("flareParticles", flareParticles)(
        "destroyAudio", destroyAudio)("force", force)("duration", duration);
}

void FlareScript::start() {
    const auto& m = LevelContext::ModificationUpgrades;
    _startTime = frost::Time::time();
    if (m) duration *= m->FlareDuration();
    _lightFadeOutTime = 0.9f * duration;
    if (flareBody) flareBody->addVelocityChange(object().forward() * force);
    if (m) range *= m->FlareRange();
    SetRangeDivide();
    SetTriggerRadius(range);
    if (flareLight) flareLight->range = range;
    if (frost::ParticleSystem* p = flareParticles.get()) {
        p->main.duration = _lightFadeOutTime;
        p->main.looping = false;
        p->object().setActive(true);
        p->play();
    }
    if (m) meltingSpeed *= m->FlareDamage();
}

void FlareScript::update() {
    if (_startTime < 0 || object().destroying()) return;
    bool burning = frost::Time::time() - _startTime < _lightFadeOutTime;
    // A per-frame flicker: from the side generator, so the frame rate never shifts the game's
    // draws.
    float target = burning
                       ? 0.5f * static_cast<float>(static_cast<double>(frost::Random::engine()()) /
                                                   4294967295.0)
                       : 0.0f;
    _lightIntensity = frost::moveTowards(_lightIntensity, target, 2.0f * frost::Time::deltaTime());
    if (flareLight) flareLight->intensity = _lightIntensity;
}

// It burns out on the step's clock: its last melting step is the same at any frame rate.
void FlareScript::fixedUpdate() {
    if (_startTime >= 0 && frost::Time::time() >= _startTime + duration) {
        BurnOut();
        return;
    }
    if (object().destroying()) return;
    // Its melting range is a distance test: a trigger sphere rolling over the
    // terrain cost more than the rest of a game's physics.
    if (!trigger) CollectByDistance();
    Melt(frost::Time::deltaTime(), WeaponType::Flare,
         [this](SnowmanScript&) { ++_defeatedSnowmans; });
    Settle();
}

void FlareScript::Settle() {
    frost::Rigidbody* body = flareBody.get();
    if (!body || body->isKinematic() || _startTime < 0) return;
    // Landed and nearly still, or rolling on the ground long after the throw:
    // it lies where it is from now on, and its ball stops meeting the terrain.
    const double lying = frost::Time::time() - _startTime;
    const frost::Vec3 v = body->velocity();
    const bool still = lying >= SETTLE_MIN_TIME && glm::dot(v, v) <= SETTLE_SPEED * SETTLE_SPEED;
    const bool rolling = lying >= SETTLE_MAX_TIME && std::abs(v.y) <= SETTLE_SPEED;
    if (still || rolling) {
        body->setVelocity(frost::Vec3(0.0f));
        body->setAngularVelocity(frost::Vec3(0.0f));
        body->setKinematic(true);
    }
}

void FlareScript::BurnOut() {
    if (object().destroying()) return;
    if (LevelContext* tree = LevelContext::Current())
        tree->FlareDefeatedSnowmans(_defeatedSnowmans);
    if (destroyAudio) destroyAudio->PlayOneShot(object().position());
    scene().destroy(object());
}

}  // namespace VELKT

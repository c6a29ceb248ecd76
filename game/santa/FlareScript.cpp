#include "game/santa/FlareScript.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelManagementScript.h"

namespace VELKT {

void FlareScript::reflect(frost::Fields& f) {
    MeltingTrigger::reflect(f);
    f("flareBody", flareBody)("force", force)("duration", duration);
}

void FlareScript::start() {
    const auto& m = LevelManagementScript::ModificationUpgrades;
    _startTime = frost::Time::time();
    if (m) duration *= m->FlareDuration();
    _lightFadeOutTime = 0.9f * duration;
    scene().destroy(object(), duration);
    if (flareBody) flareBody->addVelocityChange(object().forward() * force);
    if (m) range *= m->FlareRange();
    SetRangeDivide();
    SetTriggerRadius(range);
    if (m) meltingSpeed *= m->FlareDamage();
}

void FlareScript::update() {
    if (_startTime < 0) return;
    bool burning = frost::Time::time() - _startTime < _lightFadeOutTime;
    float target = burning ? frost::Random::uniform(0.0f, 0.5f) : 0.0f;
    _lightIntensity = frost::moveTowards(_lightIntensity, target, 2.0f * frost::Time::deltaTime());
}

void FlareScript::fixedUpdate() {
    Melt(frost::Time::deltaTime(), WeaponType::Flare, [this](SnowmanScript&) { ++_defeatedSnowmans; });
}

void FlareScript::onDestroy() {
    if (LevelManagementScript* tree = LevelManagementScript::christmasTree.get())
        tree->FlareDefeatedSnowmans(_defeatedSnowmans);
}

}  // namespace VELKT

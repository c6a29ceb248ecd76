/*
 * Reload state is one absolute time, _nextShotTime: enabling the weapon and each shot set it, and
 * a slow-motion pickup moves it earlier. CanShoot compares it with the clock, while update turns
 * the remaining wait into the load level shown on the model. Shoot checks neither the clock nor
 * the ammunition, so its caller has to do that first.
 */
#include "game/santa/WeaponScript.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/sfx/VariantAudioSource.h"
#include "game/shared/LevelContext.h"

#include <limits>

namespace VELKT {

void WeaponScript::reflect(frost::Fields& f) {
    f("type", type)("barrel", barrel)("reloadRenderers", reloadRenderers)("shotAudio", shotAudio)(
        "shotInterval", shotInterval)("range", range);
}

float WeaponScript::TimeScale() {
    LevelContext* tree = LevelContext::Current();
    return tree ? tree->GameTimeScale() : 1.0f;
}

// A weapon switched to goes through a full reload first.
void WeaponScript::onEnable() {
    _nextShotTime = frost::Time::time() + shotInterval * TimeScale();
}

void WeaponScript::update() {
    float left = static_cast<float>(_nextShotTime - frost::Time::time());
    // With an interval of 0.5 and 0.1 seconds left the target is 0.8; a zero interval counts as
    // loaded instead of dividing by zero.
    float target = 1.0f - frost::clamp01(shotInterval > 0 ? left / shotInterval : 0.0f);
    _loadProgress = frost::moveTowards(_loadProgress, target, 8.0f * frost::Time::deltaTime());
    for (auto& r : reloadRenderers)
        if (r) r->properties.setFloat("LoadLevel", _loadProgress);
}

bool WeaponScript::CanShoot() const {
    return _nextShotTime <= frost::Time::time();
}

frost::Vec3 WeaponScript::BarrelPosition() const {
    return barrel ? barrel->position() : object().position();
}

void WeaponScript::Shoot(float reloadTimeScale) {
    _nextShotTime = frost::Time::time() + shotInterval * TimeScale() * reloadTimeScale;
    // The count may go below zero, which OutOfAmmo still reads as empty; only the lowest value
    // stops it, as decrementing that would overflow.
    if (_ammo > std::numeric_limits<int32_t>::min()) --_ammo;
    if (shotAudio) shotAudio->PlayOneShot();
}

void WeaponScript::SlowMotionReloadStart() {
    _nextShotTime -= 0.75 * shotInterval;
}

void WeaponScript::AddAmmo(int32_t ammo) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped.
    int64_t sum = static_cast<int64_t>(_ammo) + ammo;
    _ammo = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace VELKT

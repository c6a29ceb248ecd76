// Santa's weapons: who he aims at, whether he can see it, when he fires and
// which weapon he holds, and the aim weights of his rig.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/shared/WeaponType.h"

#include <vector>

namespace frost {
class Object;
}

namespace VELKT {

class SantaControlScript;
class SnowmanScript;
class SnowballScript;
class FlareScript;
class WeaponScript;

class SantaWeapons {
  public:
    // Awake: the pistol in hand with endless ammunition.
    void Awake(SantaControlScript& santa);
    // Each physics step: keep or pick a target, then the active weapon's object.
    void TargetUpkeep(SantaControlScript& santa);
    void WeaponObjects(SantaControlScript& santa);
    // Each physics step after the bubbles: aim weights, then fire when aimed.
    void AimAndFire(SantaControlScript& santa, float dt);

    bool IsInLineOfSight(const SantaControlScript& santa, const SnowmanScript& snowman,
                         float range) const;
    void SnowmanDetected(SnowmanScript& snowman);
    // Picks what to hold: the first weapon with ammunition from the strongest down.
    void SelectWeapon(SantaControlScript& santa);
    void SwapWeapon(SantaControlScript& santa, bool direction);
    void SwapWeapon(SantaControlScript& santa, WeaponType weapon);
    // A pickup's weapon becomes active quietly.
    void SelectQuietly(WeaponType weapon) { _activeGunType = weapon; }
    void ChooseTarget(SnowmanScript* snowman);
    SnowballScript* ShootSnowball(SantaControlScript& santa, frost::Quat direction,
                                  float angleDeviation);
    FlareScript* ShootFlare(SantaControlScript& santa, frost::Quat direction, float angleDeviation);

    // Each pickup grows the ammunition the next one brings.
    void GrowAmmoMultiplier() { _ammoMultiplier += 0.005f; }

    WeaponType ActiveWeapon() const { return _activeGunType; }
    WeaponScript* ActiveGun() const;
    float AmmoMultiplier() const { return _ammoMultiplier; }
    SnowmanScript* Target() const;
    const std::vector<frost::Ref<SnowmanScript>>& TargetSnowmans() const { return _targetSnowmans; }
    float WeaponAimWeight() const { return _weaponAimWeight; }
    float TorsoAimWeight() const { return _torsoAimWeight; }
    float HeadAimWeight() const { return _headAimWeight; }
    void ResetAimWeights() { _weaponAimWeight = _torsoAimWeight = _headAimWeight = 0; }

  private:
    void ActivateWeapon(SantaControlScript& santa, WeaponType weapon);
    void Fire(SantaControlScript& santa, SnowmanScript& target, float groundDistance);
    template <class T>
    T* ShootProjectile(SantaControlScript& santa,
                       const frost::Ref<frost::Object>& projectileTemplate, frost::Quat direction,
                       float angleDeviation);

    WeaponType _activeGunType = WeaponType::Pistol;
    frost::Ref<WeaponScript> _activeGun;
    float _ammoMultiplier = 1;
    std::vector<frost::Ref<SnowmanScript>> _targetSnowmans;
    frost::Ref<SnowmanScript> _target;
    float _weaponAimWeight = 0, _torsoAimWeight = 0, _headAimWeight = 0;
};

}  // namespace VELKT

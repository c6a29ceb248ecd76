// The gameplay numbers derived from the upgrade levels, built once and never changed.
// Most are factors on a value the scene configures (1 = unchanged); a few are absolute.
// Each depends on one kind; a level above 6 or below 0 reads as the highest level.
#pragma once

#include <cstdint>

namespace VELKT {

class UpgradesData;

class GameModificationUpgrades {
  public:
    // Null gives the values of level 0 for every kind.
    explicit GameModificationUpgrades(const UpgradesData* upgrades = nullptr);
    explicit GameModificationUpgrades(const UpgradesData& upgrades)
        : GameModificationUpgrades(&upgrades) {}

    float SantaDaySpeed() const { return _santaDaySpeed; }      // Santa's speed factor by day
    float SantaNightSpeed() const { return _santaNightSpeed; }  // by night; Santa uses it times 0.8
    float LanternDamage() const {
        return _lanternDamage;
    }  // 0: the lantern melts nothing and is switched off
    float LanternRange() const {
        return _lanternRange;
    }  // radius of the lantern's melting area, absolute
    float PickupInterval() const { return _pickupInterval; }  // on the pickup spawn intervals
    float SnowmanSpeedWithPresent() const {
        return _snowmanSpeedWithPresent;
    }  // on a carrying snowman's speed
    float PistolReload() const { return _pistolReload; }
    float PistolRange() const { return _pistolRange; }
    float ShotgunReload() const { return _shotgunReload; }
    float ShotgunRange() const { return _shotgunRange; }
    int32_t ShotgunBalls() const { return _shotgunBalls; }  // snowballs per shot, absolute
    float AutoReload() const { return _autoReload; }
    float AutoRange() const { return _autoRange; }
    float AutoPrecision() const {
        return _autoPrecision;
    }  // spread = AutoPrecision x 15; smaller is more precise
    float FarReload() const { return _farReload; }
    float FarRange() const { return _farRange; }
    int32_t FarAdditionalDamage() const {
        return _farAdditionalDamage;
    }  // added to the sniper's base damage of 5
    float FlareRange() const { return _flareRange; }
    float FlareDuration() const { return _flareDuration; }
    float FlareDamage() const { return _flareDamage; }
    float BubblesDuration() const { return _bubblesDuration; }
    float BubblesDamage() const { return _bubblesDamage; }
    float BubblesCapacity() const {
        return _bubblesCapacity;
    }  // Santa's total bubble time is BubblesCapacity x 10
    float FireDamage() const { return _fireDamage; }  // 0: fires melt nothing
    float FireRange() const { return _fireRange; }
    float DogIntensity() const { return _dogIntensity; }  // on the dog's interval between attacks
    float DogSpeed() const { return _dogSpeed; }
    float BearIntensity() const {
        return _bearIntensity;
    }  // the bear's attack range is divided by it
    float WolfIntensity() const {
        return _wolfIntensity;
    }  // the wolf's attack range is divided by it

  private:
    float _santaDaySpeed;
    float _santaNightSpeed;
    float _lanternDamage;
    float _lanternRange;
    float _pickupInterval;
    float _snowmanSpeedWithPresent;
    float _pistolReload;
    float _pistolRange;
    float _shotgunReload;
    float _shotgunRange;
    int32_t _shotgunBalls;
    float _autoReload;
    float _autoRange;
    float _autoPrecision;
    float _farReload;
    float _farRange;
    int32_t _farAdditionalDamage;
    float _flareRange;
    float _flareDuration;
    float _flareDamage;
    float _bubblesDuration;
    float _bubblesDamage;
    float _bubblesCapacity;
    float _fireDamage;
    float _fireRange;
    float _dogIntensity;
    float _dogSpeed;
    float _bearIntensity;
    float _wolfIntensity;
};

}  // namespace VELKT

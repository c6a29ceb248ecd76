/*
 * Maps each weapon to a string literal, so the returned pointer stays valid and needs no freeing.
 */
#include "game/shared/WeaponType.h"

namespace VELKT {

const char* WeaponTypeName(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return "Pistol";
        case WeaponType::ShotGun:
            return "ShotGun";
        case WeaponType::MachineGun:
            return "MachineGun";
        case WeaponType::Sniper:
            return "Sniper";
        case WeaponType::Flare:
            return "Flare";
        case WeaponType::Bubble:
            return "Bubble";
    }
    // Reached only by a value outside the enumerators, such as a cast 6.
    return "Pistol";
}

}  // namespace VELKT

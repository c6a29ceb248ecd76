// Santa's six weapons; also the index of his weapon objects and of the overlay's
// weapon icons. The member names key the ammunition texts (name + "_AMMO").
#pragma once

#include <cstdint>

namespace VELKT {

enum class WeaponType : int32_t {
    Pistol = 0,
    ShotGun = 1,
    MachineGun = 2,
    Sniper = 3,
    Flare = 4,
    Bubble = 5
};

inline constexpr int WEAPON_TYPE_COUNT = 6;

// The member name, as the ammunition texts spell it.
const char* WeaponTypeName(WeaponType type);

}  // namespace VELKT

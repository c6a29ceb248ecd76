/*
 * Turns upgrade levels into gameplay numbers by table lookup: the level of one upgrade kind is the
 * index into a seven-entry row. All the work happens in the constructor, which copies the picked
 * values and keeps no pointer to the UpgradesData, so changed levels take effect only in a newly
 * built object. Pick holds the range rule that the rows share.
 */
#include "game/persistence/GameModificationUpgrades.h"

#include "game/persistence/UpgradesData.h"

#include <array>

namespace VELKT {
namespace {

// Values for levels 0 to 6; the last also serves every level outside that range.
template <typename T>
using Row = std::array<T, 7>;

// T must be named at each call, because a braced list gives the compiler nothing to deduce it
// from. Write all seven entries in a row: std::array accepts fewer and fills the rest with zero,
// so the top level would read 0.
template <typename T>
T Pick(const Row<T>& row, int32_t level) {
    return row[level >= 0 && level < 7 ? level : 6];
}

}  // namespace

GameModificationUpgrades::GameModificationUpgrades(const UpgradesData* upgrades) {
    // Lives until the constructor ends, so the reference below stays valid for every lookup when
    // the argument is null.
    const UpgradesData none;
    const UpgradesData& u = upgrades ? *upgrades : none;

    // Level 3 gives 1.1 by day but 1.05 by night, as the night row takes each step one level
    // later.
    _santaDaySpeed = Pick<float>({1.0f, 1.05f, 1.05f, 1.1f, 1.1f, 1.15f, 1.15f}, u.Santa());
    _santaNightSpeed = Pick<float>({1.0f, 1.0f, 1.05f, 1.05f, 1.1f, 1.1f, 1.15f}, u.Santa());
    _lanternDamage = Pick<float>({0.0f, 0.75f, 0.75f, 1.0f, 1.0f, 1.25f, 1.25f}, u.Lantern());
    _lanternRange = Pick<float>({0.0f, 2.0f, 3.0f, 3.0f, 4.0f, 4.0f, 4.0f}, u.Lantern());
    _pickupInterval = Pick<float>({1.0f, 0.975f, 0.975f, 0.95f, 0.95f, 0.9f, 0.9f}, u.Presents());
    _snowmanSpeedWithPresent =
        Pick<float>({1.0f, 1.0f, 0.95f, 0.9f, 0.9f, 0.9f, 0.85f}, u.Presents());
    _pistolReload = Pick<float>({1.0f, 1.0f, 0.95f, 0.95f, 0.9f, 0.9f, 0.85f}, u.Pistol());
    _pistolRange = Pick<float>({1.0f, 1.1f, 1.1f, 1.2f, 1.2f, 1.3f, 1.3f}, u.Pistol());
    _shotgunReload = Pick<float>({1.0f, 1.0f, 0.9f, 0.9f, 0.9f, 0.8f, 0.8f}, u.Shotgun());
    _shotgunRange = Pick<float>({1.0f, 1.1f, 1.1f, 1.1f, 1.2f, 1.2f, 1.2f}, u.Shotgun());
    _shotgunBalls = Pick<int32_t>({6, 6, 6, 8, 8, 8, 10}, u.Shotgun());
    _autoReload = Pick<float>({1.0f, 0.95f, 0.95f, 0.95f, 0.9f, 0.9f, 0.9f}, u.MachineGun());
    _autoRange = Pick<float>({1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 1.2f, 1.2f}, u.MachineGun());
    // Level 6 narrows the spread to 0.6 x 15 = 9.
    _autoPrecision = Pick<float>({1.0f, 1.0f, 1.0f, 0.8f, 0.8f, 0.8f, 0.6f}, u.MachineGun());
    _farReload = Pick<float>({1.0f, 0.9f, 0.9f, 0.9f, 0.8f, 0.8f, 0.8f}, u.Sniper());
    _farRange = Pick<float>({1.0f, 1.0f, 1.15f, 1.15f, 1.15f, 1.3f, 1.3f}, u.Sniper());
    _farAdditionalDamage = Pick<int32_t>({0, 0, 0, 2, 2, 2, 4}, u.Sniper());
    _flareRange = Pick<float>({1.0f, 1.3f, 1.3f, 1.3f, 1.6f, 1.6f, 1.6f}, u.Flare());
    _flareDuration = Pick<float>({1.0f, 1.0f, 1.15f, 1.15f, 1.15f, 1.3f, 1.3f}, u.Flare());
    _flareDamage = Pick<float>({1.0f, 1.0f, 1.0f, 1.15f, 1.15f, 1.15f, 1.3f}, u.Flare());
    _bubblesDuration = Pick<float>({1.0f, 1.125f, 1.125f, 1.125f, 1.25f, 1.25f, 1.25f}, u.Bubble());
    _bubblesDamage = Pick<float>({1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 1.2f, 1.2f}, u.Bubble());
    _bubblesCapacity = Pick<float>({1.0f, 1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 1.2f}, u.Bubble());
    _fireDamage = Pick<float>({0.0f, 1.0f, 1.0f, 1.15f, 1.15f, 1.3f, 1.3f}, u.Fire());
    _fireRange = Pick<float>({0.0f, 1.0f, 1.15f, 1.15f, 1.3f, 1.3f, 1.3f}, u.Fire());
    _dogIntensity = Pick<float>({1.0f, 0.8f, 0.8f, 0.8f, 0.6f, 0.6f, 0.6f}, u.Animals());
    _dogSpeed = Pick<float>({1.0f, 1.2f, 1.2f, 1.2f, 1.4f, 1.4f, 1.4f}, u.Animals());
    // A divisor, so 0.8 lengthens the attack range to 1 / 0.8 = 1.25 times. The wolf reaches each
    // step one level after the bear.
    _bearIntensity = Pick<float>({1.0f, 1.0f, 0.8f, 0.8f, 0.8f, 0.6f, 0.6f}, u.Animals());
    _wolfIntensity = Pick<float>({1.0f, 1.0f, 1.0f, 0.8f, 0.8f, 0.8f, 0.6f}, u.Animals());
}

}  // namespace VELKT

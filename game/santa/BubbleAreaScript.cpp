/*
 * Sets its trigger size and melting speed once at the start, then melts on every fixed step.
 */
#include "game/santa/BubbleAreaScript.h"

#include "engine/core/Time.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void BubbleAreaScript::start() {
    SetRangeDivide();
    SetTriggerRadius(range);
    // Without upgrades the speed stays as it was.
    if (const auto& m = LevelContext::ModificationUpgrades) meltingSpeed *= m->BubblesDamage();
}

void BubbleAreaScript::fixedUpdate() {
    Melt(frost::Time::deltaTime(), WeaponType::Bubble);
}

}  // namespace VELKT

#include "game/santa/MeltingAreaScript.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/shared/LevelContext.h"

namespace VELKT {

void MeltingAreaScript::start() {
    _started = true;
    if (!_lantern) {
        if (const auto& m = LevelContext::ModificationUpgrades) {
            range *= m->FireRange();
            meltingSpeed *= m->FireDamage();
        }
    }
    SetRangeDivide();
    SetTriggerRadius(range);
}

void MeltingAreaScript::onEnable() {
    if (trigger) trigger->setEnabled(true);
}

void MeltingAreaScript::onDisable() {
    if (trigger) trigger->setEnabled(false);
    // Exits do not reach a disabled area; the trigger reports who is inside anew
    // when it is enabled again.
    _snowmenInRange.clear();
}

void MeltingAreaScript::fixedUpdate() {
    Melt(frost::Time::deltaTime(), std::nullopt);
}

void MeltingAreaScript::OverrideLantern(float lanternMeltingSpeed, float lanternRange) {
    _lantern = true;
    meltingSpeed = lanternMeltingSpeed;
    range = lanternRange;
    SetTriggerRadius(lanternRange);
    // Before start() the divisor is still unset; start() takes it from this range.
    if (_started) SetRangeDivide();
}

}  // namespace VELKT

#include "game/santa/SantaControlScript.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/PresentScript.h"

namespace VELKT {

void SantaControlScript::reflect(frost::Fields& f) {
    f("navMeshAgent", navMeshAgent)("presentBackpack", presentBackpack);
}

void SantaControlScript::awake() { _previousPosition = object().position(); }

void SantaControlScript::update() {
    frost::Vec3 p = object().position();
    auto tree = LevelManagementScript::christmasTree;
    if (tree && tree->IsGameGoing()) _travelledMeters += glm::distance(frost::Vec2(p.x, p.z),
                                                                      frost::Vec2(_previousPosition.x, _previousPosition.z));
    _previousPosition = p;
}

frost::Vec3 SantaControlScript::Velocity() const {
    return navMeshAgent ? navMeshAgent->velocity() : frost::Vec3(0.0f);
}

void SantaControlScript::InitializeGameplayModifications(const GameModificationUpgrades&) { _travelledMeters = 0; }

bool SantaControlScript::DroppedPresentPickup(PresentScript& present) {
    auto tree = LevelManagementScript::christmasTree;
    if (_present || !tree || tree->PresentCount() < 2) return false;
    frost::Vec3 d = present.object().position() - tree->object().position();
    if (d.x * d.x + d.z * d.z <= 9.0f) return false;
    _present = present;
    if (presentBackpack) {
        present.object().setParent(presentBackpack.get(), false);
        present.object().setLocalPosition(frost::Vec3(0.0f));
        present.object().setLocalRotation(frost::Quat(1, 0, 0, 0));
    }
    return true;
}

PresentScript* SantaControlScript::Present() const { return _present.get(); }

void SantaControlScript::LosePresent() { _present.reset(); }

}  // namespace VELKT

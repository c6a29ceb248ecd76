// Santa, the player character. This is the part of him the level needs: his
// navigation agent, the present he carries and the distance he walks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <optional>

namespace frost {
class NavMeshAgent;
}

namespace VELKT {

class PresentScript;
class GameModificationUpgrades;

class SantaControlScript : public frost::Component {
public:
    static constexpr int kExecutionOrder = -50;

    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    frost::Ref<frost::Object> presentBackpack;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void update() override;

    bool IsSprinting() const { return _isSprinting; }
    float TravelledMeters() const { return _travelledMeters; }
    bool HasPresent() const { return static_cast<bool>(_present); }
    PresentScript* Present() const;
    // Santa's current velocity on the navigation mesh (zero without an agent).
    frost::Vec3 Velocity() const;

    void InitializeGameplayModifications(const GameModificationUpgrades& modifications);
    // Takes a present lying free when he carries nothing, at least two presents
    // remain and it lies more than 3 units from the tree on the ground plane.
    bool DroppedPresentPickup(PresentScript& present);
    void LosePresent();

private:
    bool _isSprinting = false;
    float _travelledMeters = 0;
    frost::Vec3 _previousPosition{0.0f};
    frost::Ref<PresentScript> _present;
};

}  // namespace VELKT

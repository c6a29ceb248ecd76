// Sends a wandering animal to the nearest hiding place while a snowman wave
// is under way; when the wave is over it wanders on from where it stands.
// Runs on the fixed step with a generator of its own, as the wandering does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/animals/AnimalWanderScript.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace frost {
class Animator;
class NavMeshAgent;
}  // namespace frost

namespace VELKT::Animals {

class AnimalHideScript : public frost::Component {
  public:
    frost::Ref<frost::Animator> animator;
    frost::Ref<AnimalWanderScript> wanderScript;  // the animal's own wandering behaviour
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    std::string runningAnimationID = "isRunning";
    float hideDistance = 1;
    float hideSpeed = 1;
    std::vector<frost::Ref<frost::Object>> hidePositions;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    const frost::Object* HidePosition() const { return _hidePosition.get(); }

  private:
    frost::Ref<frost::Object> _hidePosition;
    float _hideDistanceSqr = 1;
    std::mt19937 _random;
};

}  // namespace VELKT::Animals

// Roams an animal over the navigation mesh near where it appeared: a new
// random goal every few seconds, on the fixed step. Switched off while the
// animal hides.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <random>

namespace frost {
class Animator;
class NavMeshAgent;
}  // namespace frost

namespace VELKT::Animals {

class AnimalWanderScript : public frost::Component {
  public:
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    frost::Ref<frost::Animator> animator;  // "isWalking"
    float wanderSpeed = 1.2f;
    float wanderRadius = 6;
    float wanderInterval = 5;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    frost::Vec3 Home() const { return _home; }

  private:
    frost::Vec3 _home{0.0f};
    bool _started = false;
    double _nextGoalTime = 0;
    std::mt19937 _random;
};

}  // namespace VELKT::Animals

// The dog: wanders around the tree and now and then chases one snowman until
// it is close enough to bark it off. Never hurts a snowman, only scares it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/snowmen/SnowmanScript.h"

namespace frost {
class Animator;
class NavMeshAgent;
class ParticleSystem;
}  // namespace frost

namespace VELKT {

namespace SFX {
class VariantAudioSource;
}

class DogScript : public frost::Component {
  public:
    frost::Ref<frost::Animator> animator;  // "isBarking", "isWalking", "isRunning"
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    frost::Ref<frost::ParticleSystem> barkShockwaveParticles;
    frost::Ref<SFX::VariantAudioSource> barkAudio;
    float wanderSpeed = 2;
    float wanderRange = 12;
    float attackSpeed = 5;
    float attackRange = 2;
    float wanderInterval = 4;
    float attackInterval = 10;
    float attackPathCalculateInterval = 0.25f;

    void reflect(frost::Fields& f) override;
    void start() override;
    void fixedUpdate() override;

    SnowmanScript* TargetSnowman() const { return _targetSnowman.get(); }
    bool IsBarking() const;
    double NextAttackTime() const { return _nextAttackTime; }

  private:
    void DrawTimers(double now);

    frost::Vec3 _startPosition{0.0f};
    frost::Quat _previousRotation{1, 0, 0, 0};
    double _nextWanderTime = 0, _nextAttackTime = 0, _barkingUntil = 0,
           _nextAttackPathCalculateTime = 0;
    float _attackRangeSqr = 4;
    frost::Ref<SnowmanScript> _targetSnowman;
};

}  // namespace VELKT

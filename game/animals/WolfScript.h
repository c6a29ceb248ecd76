// The wolf: walks between the level's wolf points and now and then stops to
// howl, scaring off every snowman in range for as long as the howl lasts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace frost {
class Animator;
class NavMeshAgent;
class ParticleSystem;
}  // namespace frost

namespace VELKT::SFX {
class VariantAudioSource;
}

namespace VELKT::Animals {

class WolfScript : public frost::Component {
  public:
    frost::Ref<frost::Animator> animator;  // "isHowling", "isWalking"
    frost::Ref<frost::NavMeshAgent> navMeshAgent;
    frost::Ref<frost::ParticleSystem> barkShockwaveParticles;  // emits while howling
    frost::Ref<SFX::VariantAudioSource> vuuuooohAudio;
    std::vector<frost::Ref<frost::Object>> navPoints;
    float wanderSpeed = 2;
    float wanderInterval = 4;
    float attackInterval = 20;
    float attackDuration = 2;
    float attackRange = 12;

    void reflect(frost::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
    void onCollisionEnter(const frost::CollisionEvent& e) override;

    bool IsHowling() const { return _attackUntil >= 0; }
    double NextAttackTime() const { return _nextAttackTime; }
    float AttackRangeSqr() const { return _attackRangeSqr; }

  private:
    double _nextWanderTime = -1, _attackUntil = -1, _nextAttackTime = 0;
    float _attackRangeSqr = 4;
    frost::Quat _previousRotation{1, 0, 0, 0};
};

// Scares a snowman that bumps into an animal's body.
void ScareOnContact(frost::Object* other);

}  // namespace VELKT::Animals

// The bear: walks round a circle over the ground and roars on a schedule,
// scaring off every snowman near it while the roar lasts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace frost {
class Animator;
class ParticleSystem;
}  // namespace frost

namespace VELKT::SFX {
class VariantAudioSource;
}

namespace VELKT::Animals {

class BearCircleMovementScript : public frost::Component {
  public:
    frost::Ref<frost::Animator> animator;  // "isWalking", "isStanding"
    frost::Ref<frost::ParticleSystem> attackShockwaveParticles;
    frost::Ref<SFX::VariantAudioSource> rawrAudio;
    frost::Vec3 walkCenter{0.0f};
    float walkCenterDistance = 16;
    float walkSpeed = 0.5f;  // radians per second
    float attackInterval = 16;
    float attackDuration = 2;
    float attackRange = 4;

    void reflect(frost::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(const frost::TriggerEvent& e) override;
    void onCollisionEnter(const frost::CollisionEvent& e) override;

    bool IsRoaring() const { return _attackUntil >= 0; }
    double NextAttackTime() const { return _nextAttackTime; }
    float AttackRangeSqr() const { return _attackRangeSqr; }
    float Angle() const { return _t; }

  private:
    frost::Vec3 CirclePoint(float t) const;

    float _walkSpeed = 0.1f, _t = 0;
    double _nextAttackTime = 0, _attackUntil = -1;
    float _attackRangeSqr = 16;
};

}  // namespace VELKT::Animals

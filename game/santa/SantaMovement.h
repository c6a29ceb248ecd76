// How Santa moves: his speed from day and night, sprint and slow motion; the
// stick or swipe direction turned into a destination (or the marker at the
// destination a tap chose); the animator's speed and jump; the distance he
// travelled and the ground under his feet.
#pragma once

#include "engine/math/Math.h"
#include "game/santa/GroundType.h"

namespace VELKT {

class LevelContext;
class SantaControlScript;

class SantaMovement {
  public:
    void Awake(SantaControlScript& santa);
    // The upgrades' day and night speeds.
    void SetSpeeds(float day, float night) {
        _daySpeed = day;
        _nightSpeed = night;
    }

    // Per frame, in this order.
    void Speed(SantaControlScript& santa, float k, bool nightAndStarted);
    void Movement(SantaControlScript& santa, LevelContext* tree);
    void Animation(SantaControlScript& santa, LevelContext* tree, float k);
    void Travel(SantaControlScript& santa, float dt);
    void GroundProbe(SantaControlScript& santa);

    bool IsSprinting() const { return _isSprinting; }
    float TravelledMeters() const { return _travelledMeters; }
    GroundType Ground() const { return _groundType; }
    float AnimationSpeed() const { return _animationSpeed; }
    bool AnimationJump() const { return _animationJump; }
    float AnimatorSpeed() const { return _animatorSpeed; }

  private:
    float _daySpeed = 1, _nightSpeed = 0.8f;
    bool _isSprinting = false;
    frost::Quat _previousRotation{1, 0, 0, 0};
    float _travelledMeters = 0;
    GroundType _groundType = GroundType::Default;
    double _nextGroundCheckTime = 0;
    float _baseAcceleration = 8, _baseAngularSpeed = 235;
    float _defaultMoveTargetEmissionRate = 8;
    float _animationSpeed = 0, _animatorSpeed = 1;
    bool _animationJump = false;
};

}  // namespace VELKT

// One rooftop cat: sits on a node of the rooftop graph, then walks or jumps to
// a neighbour, rarely straight back where it came from. On the real clock, so
// cats stroll on through pauses and slow motion.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/animals/CatRooftopPointScript.h"

namespace frost {
class Animator;
}

namespace VELKT::Animals {

class CatRooftopMovementScirpt : public frost::Component {
  public:
    static constexpr float ROTATION_MULTIPLIER = 15;

    frost::Ref<frost::Animator> animator;  // "isSitting", "isWalking", "isRunning" (the jump)
    float movementInterval = 4;
    float movementSpeed = 2;
    float jumpSpeed = 0.5f;  // seconds a jump lasts
    float turnBackChance = 0.15f;
    frost::Ref<CatRooftopPointScript> startPoint;

    void reflect(frost::Fields& f) override;
    void start() override;
    void update() override;

    CatRooftopPointScript* CurrentPoint() const { return _currentPoint.get(); }
    CatRooftopPointScript* PreviousPoint() const { return _previousPoint.get(); }
    CatRooftopPointScript* NextPoint() const { return _nextPoint.get(); }
    bool IsJumping() const { return _nextPoint && _jumpStartTime >= 0; }

    // The neighbour to go to next from `current`, having come from `previous`;
    // null when `current` has no neighbours.
    static CatRooftopPointScript* ChooseNext(const CatRooftopPointScript& current,
                                             const CatRooftopPointScript* previous,
                                             float turnBackChance);

  private:
    void TurnTowards(frost::Vec3 direction, float dt);
    void Arrive(double now);

    frost::Ref<CatRooftopPointScript> _previousPoint, _currentPoint, _nextPoint;
    double _jumpStartTime = -1, _nextMovementTime = 0;
    frost::Vec3 _lerpedPosition{0.0f};
};

}  // namespace VELKT::Animals

// Drives Santa's animator between his controller and its clips (SantaClips):
// idle and the walk/run cycle blend by "Speed", the cycle runs at the step
// rate of his gait, "Jump" starts the jump, the aim direction comes from
// animationAimTarget, and each foot contact of the cycle is a footstep
// (AnimationLegStep). Cosmetic: skipped while nothing draws or hears the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace frost {
class Animator;
}

namespace VELKT {

class SantaControlScript;

class SantaAnimationScript : public frost::Component {
  public:
    // After the game's updates, before the animator's own late update.
    static constexpr int kExecutionOrder = -1100;

    frost::Ref<SantaControlScript> santa;
    frost::Ref<frost::Animator> animator;

    void reflect(frost::Fields& f) override;
    void start() override;
    void lateUpdate() override;

    // Blend of the walk/run cycle over idle, 0..1.
    float MoveWeight() const { return _move; }
    // A foot contact of the cycle: the footstep of that foot at the gait now.
    void FootContact(int foot);

  private:
    float _move = 0;
    bool _wasJumping = false;
};

}  // namespace VELKT

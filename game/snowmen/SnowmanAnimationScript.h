// Drives the snowman's animator (SnowmanClips): "Movement" from its agent's
// speed as the shader has it, and a hop on every hit. Cosmetic: skipped while
// nothing draws or hears the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace frost {
class Animator;
}

namespace VELKT {

class SnowmanScript;

class SnowmanAnimationScript : public frost::Component {
  public:
    // After the game's updates, before the animator's own late update.
    static constexpr int kExecutionOrder = -1100;

    frost::Ref<SnowmanScript> snowman;
    frost::Ref<frost::Animator> animator;

    void reflect(frost::Fields& f) override;
    void start() override;
    void lateUpdate() override;

  private:
    int _hits = 0;
};

}  // namespace VELKT
